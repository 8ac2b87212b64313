#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/Media/ColourTags.h"
#include "Platform/Media/PixelFormat.h"

namespace Platform {

// One plane of a pixel buffer: `rows` rows of `bytesPerRow` bytes, `width` samples each.
struct PixelPlane {
  std::uint8_t* data = nullptr;
  std::size_t bytesPerRow = 0;
  std::int64_t width = 0;
  std::int64_t rows = 0;
};

// A picture in memory, shared by reference (`PixelBuffer::Ref`) and never copied when shared.
// Every row starts on a 64-byte boundary, so vector code can work on whole cache lines.
// 'BGRA' pictures hold premultiplied colour. The colour tags describe how the numbers map to
// colours; whoever makes a picture sets them before it shares the picture with other threads.
class PixelBuffer {
 public:
  using Ref = std::shared_ptr<PixelBuffer>;

  static constexpr std::size_t alignment = 64;

  // A new buffer of the given size and format; width and height at least 1.
  static Ref make(std::int64_t width, std::int64_t height, PixelFormat format);

  std::int64_t width() const { return width_; }
  std::int64_t height() const { return height_; }
  PixelFormat format() const { return format_; }
  int planeCount() const { return planeCount_; }
  const PixelPlane& plane(int index) const;
  // The bytes of all its planes, row padding included.
  std::size_t dataSize() const;

  const ColourTags& colourTags() const { return colourTags_; }
  void setColourTags(const ColourTags& tags) { colourTags_ = tags; }
  // What a high-dynamic-range picture's stream says about its light.
  const LightLevels& lightLevels() const { return lightLevels_; }
  void setLightLevels(const LightLevels& levels) { lightLevels_ = levels; }

  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

 private:
  struct FreeMemory {
    void operator()(std::uint8_t* memory) const;
  };

  friend class PixelBufferPool;

  PixelBuffer(std::int64_t width, std::int64_t height, PixelFormat format);

  std::int64_t width_;
  std::int64_t height_;
  PixelFormat format_;
  int planeCount_ = 0;
  std::array<PixelPlane, 2> planes_{};
  ColourTags colourTags_;
  LightLevels lightLevels_;
  std::unique_ptr<std::uint8_t, FreeMemory> memory_;
};

}  // namespace Platform
