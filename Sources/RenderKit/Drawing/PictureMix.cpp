/*
 * Crossfades one picture into another in place, plane by plane and row by row, through the row
 * kernel chosen for the processor. The amount becomes a weight in 256ths; weights 0 and 256 bypass
 * the kernel, which takes 1 … 255.
 */
#include "RenderKit/Drawing/PictureMix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

void mixPictures(Platform::PixelBuffer& into, const Platform::PixelBuffer& other, double amount) {
  // Nearest 256th: 0.5 gives 128, while an amount below 1/512 gives 0 and leaves `into` as it was.
  const auto take = static_cast<std::uint16_t>(std::lround(amount * 256));
  if (take == 0) return;
  const RowKernels& kernels = rowKernels();
  for (int index = 0; index < into.planeCount(); ++index) {
    const Platform::PixelPlane& to = into.plane(index);
    const Platform::PixelPlane& from = other.plane(index);
    // Both planes are whole rows of samples; the row padding is left alone.
    const auto bytes =
        static_cast<std::size_t>(to.width) * (into.format() == Platform::PixelFormat::bgra ? 4
                                              : index == 0                                 ? 1
                                                                                           : 2);
    for (std::int64_t row = 0; row < to.rows; ++row) {
      // Each plane steps by its own bytesPerRow, so the two buffers may be padded differently.
      std::uint8_t* out = to.data + static_cast<std::size_t>(row) * to.bytesPerRow;
      const std::uint8_t* in = from.data + static_cast<std::size_t>(row) * from.bytesPerRow;
      if (take >= 256) {
        std::memcpy(out, in, bytes);
      } else {
        kernels.mixBytes(out, in, static_cast<std::int64_t>(bytes), take);
      }
    }
  }
}

}  // namespace RenderKit
