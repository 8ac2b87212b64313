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

// Converts wide-gamut and high-dynamic-range pictures to '420v' BT.709 SDR in one pass over the
// picture. zimg turns the source's Y'CbCr (4:2:0, 8 or 10 bits) into linear light of BT.709
// primaries, with the exact BT.2020, PQ and HLG conversions (HLG's system gamma for its
// 1000 cd/m² reference display included); as each row of light comes out, the Möbius tone map
// (on the brightest of the three components, so that hues keep their ratios) brings the plan's
// peak down to SDR white, and the BT.709 display gamma, matrix and 4:2:0 chroma (co-sited to the
// left, filtered as zimg's bilinear filter does) finish the row into the result. Every buffer is
// made with the converter, for one size, format and plan; converting allocates nothing. One
// converter belongs to one thread at a time.
class HdrToSdr {
 public:
  // For pictures of this size in `format` ('420v' or 'x420') and colour; fails when zimg
  // cannot make the conversion or there is no memory for it.
  static Expected<std::unique_ptr<HdrToSdr>> make(std::int64_t width, std::int64_t height,
                                                  PixelFormat format, const HdrPlan& plan);
  ~HdrToSdr();
  HdrToSdr(const HdrToSdr&) = delete;
  HdrToSdr& operator=(const HdrToSdr&) = delete;

  // Whether a picture of this size, format and plan is one this converter was made for.
  bool fits(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan) const;

  // Writes `from`, a picture this converter fits, into `into`, a '420v' buffer of the same
  // size. Does not touch `into`'s tags.
  Expected<void> convert(const PixelBuffer& from, PixelBuffer& into);

 private:
  struct FreeMemory {
    void operator()(std::uint8_t* memory) const;
  };
  struct Pass;

  HdrToSdr(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan);

  static int unpack(void* user, unsigned row, unsigned left, unsigned right);
  static int pack(void* user, unsigned row, unsigned left, unsigned right);
  // Finishes one row of light into the luma of `into` and the chroma row ring.
  void finishRow(std::int64_t row, PixelBuffer& into);
  // Filters the chroma row `index` of `into` down from the rows of the ring.
  void writeChromaRow(std::int64_t index, PixelBuffer& into) const;

  const std::int64_t width_;
  const std::int64_t height_;
  const PixelFormat format_;
  const HdrPlan plan_;
  const MobiusToneMap toneMap_;
  zimg_filter_graph* graph_ = nullptr;
  std::unique_ptr<std::uint8_t, FreeMemory> memory_;
  void* scratch_ = nullptr;               // zimg's own
  std::uint8_t* sourceChroma_ = nullptr;  // the Cb and Cr rows zimg reads, one plane each
  std::size_t sourceChromaStride_ = 0;
  unsigned sourceChromaMask_ = 0;
  float* light_ = nullptr;       // rows of linear R, G and B, one plane each
  std::size_t lightStride_ = 0;  // in floats
  unsigned lightMask_ = 0;
  float* fullChroma_ = nullptr;       // one row of Cb then Cr at full width
  float* chromaRing_ = nullptr;       // four rows of horizontally filtered Cb, Cr pairs
  std::size_t chromaRingStride_ = 0;  // in floats
};

}  // namespace Platform
