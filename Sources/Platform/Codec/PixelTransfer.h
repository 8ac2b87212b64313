#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/PixelTransferPlanes.h"
#include "Platform/Media/PixelBuffer.h"

struct SwsContext;

namespace Platform {

// Converts pictures into '420v' BT.709 video-range pictures of the same size. The source's
// numbers are read by its YCbCr matrix tag ('BGRA' is RGB and has none; '420v' is video range);
// only the matrix and the range change: primaries and transfer functions are not converted, the
// result is simply BT.709. Y'CbCr pictures go in one pass of our own, by the exact map between
// the two matrices (libswscale would go through 8-bit RGB, in two passes that blur the chroma);
// RGB pictures go through libswscale, whose conversion context is kept and made again only when
// the size of the pictures changes. One transfer belongs to one thread at a time.
class PixelTransfer {
 public:
  PixelTransfer() = default;
  ~PixelTransfer();
  PixelTransfer(const PixelTransfer&) = delete;
  PixelTransfer& operator=(const PixelTransfer&) = delete;

  // Writes `from` into `into`, a '420v' buffer of the same size. Does not touch `into`'s tags.
  Expected<void> transfer(const PixelBuffer& from, PixelBuffer& into);
  // The same for a Y'CbCr picture as a camera or a decoder lays it out.
  static Expected<void> transfer(const YCbCrPlanes& from, PixelBuffer& into);

  // How often a conversion context of libswscale was made; for tests and figures.
  int contextsMade() const { return contextsMade_; }

 private:
  struct Shape {
    std::int64_t width;
    std::int64_t height;
    bool operator==(const Shape&) const = default;
  };

  Expected<void> transferRGB(const PixelBuffer& from, PixelBuffer& into);

  SwsContext* context_ = nullptr;
  PixelBuffer::Ref evened_;  // an odd-width RGB picture with its last column doubled
  std::optional<Shape> shape_;
  int contextsMade_ = 0;
};

}  // namespace Platform
