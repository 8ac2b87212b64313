#include "QovVovividir/Library/Previews/PreviewDecode.h"

#include <system_error>

#include "Platform/Draw/ImageFile.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "QovVovividir/Library/Previews/WholeFile.h"

namespace QovVovividir {

QImage decodePreview(const std::filesystem::path& file) {
  std::error_code error;
  // Opening a FIFO or a device could block the worker or read without end.
  if (!std::filesystem::is_regular_file(file, error) || error) return {};
  if (!reachesItsEnd(file)) return {};
  const Platform::Expected<Platform::Image::Ref> read =
      Platform::readImageFile(file, previewLongestSide);
  if (!read || !*read) return {};
  return sharedImage(*read);
}

}  // namespace QovVovividir
