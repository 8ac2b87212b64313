/*
 * Reads a picture's declared size and lets it through only when the image limits allow that width
 * and height, so callers get a usable size or none.
 */
#include "Studio/Holding/PictureFileSize.h"

#include "Platform/Draw/ImageFile.h"

namespace Studio {

std::optional<PictureFileSize> pictureFileSize(const std::filesystem::path& file) {
  const Platform::Expected<Platform::ImageFileHeader> header = Platform::readImageFileHeader(file);
  if (!header || !Platform::ImageFileLimits::allow(header->width, header->height)) {
    return std::nullopt;
  }
  return PictureFileSize{header->width, header->height};
}

}  // namespace Studio
