#include "Support/Documents/OrientedJpeg.h"

namespace TestSupport {

std::string withOrientation(std::string_view jpeg, std::uint8_t orientation) {
  const std::string exif =
      std::string("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24) +
      static_cast<char>(orientation) + std::string(7, '\0');
  const std::size_t length = exif.size() + 2;
  const std::string segment = std::string("\xff\xe1", 2) + static_cast<char>(length >> 8) +
                              static_cast<char>(length & 0xff) + exif;
  return std::string(jpeg.substr(0, 2)) + segment + std::string(jpeg.substr(2));
}

}  // namespace TestSupport
