#include "RenderKit/Drawing/PictureMix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace RenderKit {

void mixPictures(Platform::PixelBuffer& into, const Platform::PixelBuffer& other, double amount) {
  const auto take = static_cast<std::uint16_t>(std::lround(amount * 256));
  if (take == 0) return;
  const auto keep = static_cast<std::uint16_t>(256 - take);
  for (int index = 0; index < into.planeCount(); ++index) {
    const Platform::PixelPlane& to = into.plane(index);
    const Platform::PixelPlane& from = other.plane(index);
    // Both planes are whole rows of samples; the row padding is left alone.
    const auto bytes =
        static_cast<std::size_t>(to.width) * (into.format() == Platform::PixelFormat::bgra ? 4
                                              : index == 0                                 ? 1
                                                                                           : 2);
    for (std::int64_t row = 0; row < to.rows; ++row) {
      std::uint8_t* out = to.data + static_cast<std::size_t>(row) * to.bytesPerRow;
      const std::uint8_t* in = from.data + static_cast<std::size_t>(row) * from.bytesPerRow;
      if (take >= 256) {
        std::memcpy(out, in, bytes);
        continue;
      }
      // In 16 bits: 255 × 256 + 128 still fits, and twice as many codes go through at once.
      for (std::size_t k = 0; k < bytes; ++k) {
        const auto mixed = static_cast<std::uint16_t>(out[k] * keep + in[k] * take + 128);
        out[k] = static_cast<std::uint8_t>(mixed >> 8);
      }
    }
  }
}

}  // namespace RenderKit
