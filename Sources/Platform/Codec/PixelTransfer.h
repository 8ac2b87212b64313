#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Media/PixelBuffer.h"

struct SwsContext;

namespace Platform {

// Converts pictures into '420v' BT.709 video-range pictures of the same size. The source's
// numbers are read by its YCbCr matrix tag ('BGRA' is RGB and has none; '420v' is video range);
// only the matrix and the range change: primaries and transfer functions are not converted, the
// result is simply BT.709. The conversion context is kept and made again only when the size,
// the format or the matrix of the pictures changes. One transfer belongs to one thread at a
// time.
class PixelTransfer {
 public:
  PixelTransfer() = default;
  ~PixelTransfer();
  PixelTransfer(const PixelTransfer&) = delete;
  PixelTransfer& operator=(const PixelTransfer&) = delete;

  // Writes `from` into `into`, a '420v' buffer of the same size. Does not touch `into`'s tags.
  Expected<void> transfer(const PixelBuffer& from, PixelBuffer& into);

  // How often a conversion context was made; for tests and figures.
  int contextsMade() const { return contextsMade_; }

 private:
  struct Shape {
    std::int64_t width;
    std::int64_t height;
    PixelFormat format;
    int matrix;
    bool operator==(const Shape&) const = default;
  };

  SwsContext* context_ = nullptr;
  PixelBuffer::Ref evened_;  // an odd-width RGB picture with its last column doubled
  std::optional<Shape> shape_;
  int contextsMade_ = 0;
};

}  // namespace Platform
