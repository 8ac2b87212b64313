#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/HdrPlan.h"
#include "Platform/Codec/ToneMap.h"
#include "Platform/Media/PixelBuffer.h"

struct zimg_filter_graph;

namespace Platform {

// The conversion of one band of a picture's rows, [first, end) of its luma and the chroma rows
// between them, into the same rows of the result: the work of `HdrToSdr`, which converts a
// large picture in several bands at once. zimg's chroma filter and ours reach one chroma row
// beyond a row, so a band reads two more rows of the source on each side where the picture
// goes on, and writes exactly what a conversion of the whole picture writes there. Its bounds
// are even, so that each chroma row lies in one band. Every buffer is made with the band;
// converting allocates nothing.
class HdrBand {
 public:
  static Expected<std::unique_ptr<HdrBand>> make(std::int64_t width, std::int64_t height,
                                                 PixelFormat format, const HdrPlan& plan,
                                                 std::int64_t first, std::int64_t end);
  ~HdrBand();
  HdrBand(const HdrBand&) = delete;
  HdrBand& operator=(const HdrBand&) = delete;

  // Writes the band of `from` into `into`, both of the picture's size, format checked.
  bool convert(const PixelBuffer& from, PixelBuffer& into);

 private:
  struct FreeMemory {
    void operator()(std::uint8_t* memory) const;
  };
  struct Pass;

  HdrBand(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan,
          std::int64_t first, std::int64_t end);

  static int unpack(void* user, unsigned row, unsigned left, unsigned right);
  static int pack(void* user, unsigned row, unsigned left, unsigned right);
  // Finishes one row of light (a row of the picture) into the luma of `into`, or of the margin's
  // own row outside the band, and the chroma row ring.
  void finishRow(std::int64_t row, PixelBuffer& into);
  // Filters the chroma row `index` of `into` down from the rows of the ring.
  void writeChromaRow(std::int64_t index, PixelBuffer& into) const;
  std::size_t sourceChromaPlane() const;
  std::size_t lightPlane() const;

  const std::int64_t width_;
  const std::int64_t height_;  // the picture's
  const PixelFormat format_;
  const bool toneMapped_;
  const MobiusToneMap toneMap_;
  const std::int64_t first_;  // the band's rows
  const std::int64_t end_;
  const std::int64_t sourceFirst_;  // the rows zimg reads, the margins with them
  const std::int64_t sourceEnd_;
  zimg_filter_graph* graph_ = nullptr;
  std::unique_ptr<std::uint8_t, FreeMemory> memory_;
  void* scratch_ = nullptr;               // zimg's own
  std::uint8_t* sourceChroma_ = nullptr;  // the Cb and Cr rows zimg reads, one plane each
  std::size_t sourceChromaStride_ = 0;
  unsigned sourceChromaMask_ = 0;
  float* light_ = nullptr;       // rows of linear R, G and B, one plane each
  std::size_t lightStride_ = 0;  // in floats
  unsigned lightMask_ = 0;
  float* fullChroma_ = nullptr;         // one row of Cb then Cr at full width
  float* chromaRing_ = nullptr;         // four rows of horizontally filtered Cb, Cr pairs
  std::size_t chromaRingStride_ = 0;    // in floats
  std::uint8_t* marginLuma_ = nullptr;  // where a margin row's luma goes
};

}  // namespace Platform
