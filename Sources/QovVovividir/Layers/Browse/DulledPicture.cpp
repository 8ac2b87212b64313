/*
 * Brings the picture to the asked size in one known 32-bit layout, then rewrites each pixel in
 * place with integer arithmetic, leaving alpha as it was.
 */
#include "QovVovividir/Layers/Browse/DulledPicture.h"

#include <cstdint>

namespace QovVovividir {

QImage dulledPicture(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return {};
  QImage dulled = picture.size() == size
                      ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Luma weights of BT.709 in 256ths (54 + 183 + 19); premultiplied values mix alike.
  for (int y = 0; y < dulled.height(); ++y) {
    // The non-const `scanLine` detaches shared pixels, so the caller's picture stays unchanged
    // even when no conversion was needed.
    auto* line = reinterpret_cast<std::uint32_t*>(dulled.scanLine(y));
    for (int x = 0; x < dulled.width(); ++x) {
      const std::uint32_t pixel = line[x];
      const std::uint32_t red = (pixel >> 16) & 0xff;
      const std::uint32_t green = (pixel >> 8) & 0xff;
      const std::uint32_t blue = pixel & 0xff;
      const std::uint32_t luma = (54 * red + 183 * green + 19 * blue + 128) >> 8;
      // Opaque pure red gives luma 54 and becomes (155, 27, 27). No result exceeds the pixel's
      // alpha, so it stays validly premultiplied.
      const auto half = [luma](std::uint32_t value) { return (value + luma + 1) >> 1; };
      line[x] = (pixel & 0xff000000) | (half(red) << 16) | (half(green) << 8) | half(blue);
    }
  }
  return dulled;
}

}  // namespace QovVovividir
