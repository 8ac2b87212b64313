#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// A picture file of a hundred bytes or so whose header declares `width` × `height` pixels, in
// the format of the gdk-pixbuf loader of that name: "png", "jpeg", "gif", "bmp", "tiff", "tga"
// or "pnm". Its pixel data is cut short: a reader that believes the header allocates the
// declared size before it finds out.
std::string outsizePicture(std::string_view format, std::uint32_t width, std::uint32_t height);

// The formats `outsizePicture` writes.
std::vector<std::string> outsizePictureFormats();

}  // namespace TestSupport
