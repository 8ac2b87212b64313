#include "QovVovividir/Library/PreviewDecode.h"

#include <bit>
#include <system_error>

#include "Platform/Draw/ImageFile.h"
#include "QovVovividir/Library/WholeFile.h"

namespace QovVovividir {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the decoder's 'BGRA' is read as ARGB32 words");

void releaseImage(void* held) { delete static_cast<Platform::Image::Ref*>(held); }

}  // namespace

QImage decodePreview(const std::filesystem::path& file) {
  std::error_code error;
  // Opening a FIFO or a device could block the worker or read without end.
  if (!std::filesystem::is_regular_file(file, error) || error) return {};
  if (!reachesItsEnd(file)) return {};
  const Platform::Expected<Platform::Image::Ref> read =
      Platform::readImageFile(file, previewLongestSide);
  if (!read || !*read) return {};
  const Platform::Image::Ref& image = *read;
  // 'BGRA' in memory is Qt's ARGB32 on this little-endian machine; the image's cleanup keeps the
  // reference, so the pixels live as long as any copy of the QImage.
  return QImage(image->data(), image->width(), image->height(),
                static_cast<qsizetype>(image->bytesPerRow()), QImage::Format_ARGB32_Premultiplied,
                releaseImage, new Platform::Image::Ref(image));
}

}  // namespace QovVovividir
