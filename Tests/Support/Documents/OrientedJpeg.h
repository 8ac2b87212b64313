#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TestSupport {

// The JPEG with an Exif block saying how the camera was held (6: turned a quarter clockwise to
// be shown), as cameras write it, placed right after the start-of-image marker.
std::string withOrientation(std::string_view jpeg, std::uint8_t orientation);

}  // namespace TestSupport
