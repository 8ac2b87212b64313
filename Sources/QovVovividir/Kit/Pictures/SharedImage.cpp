#include "QovVovividir/Kit/Pictures/SharedImage.h"

#include <bit>

namespace QovVovividir {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the decoder's 'BGRA' is read as ARGB32 words");

void releaseImage(void* held) { delete static_cast<Platform::Image::Ref*>(held); }

}  // namespace

QImage sharedImage(const Platform::Image::Ref& image) {
  // Qt makes no image of no pixels and would never run the release, leaving the hold behind.
  if (!image || image->width() <= 0 || image->height() <= 0) return {};
  // 'BGRA' in memory is Qt's ARGB32 on this little-endian machine.
  return QImage(image->data(), image->width(), image->height(),
                static_cast<qsizetype>(image->bytesPerRow()), QImage::Format_ARGB32_Premultiplied,
                releaseImage, new Platform::Image::Ref(image));
}

}  // namespace QovVovividir
