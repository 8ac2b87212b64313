#pragma once

#include <string_view>

namespace BrevaneLibrary {

// Whether the bytes begin as a PNG, JPEG, GIF or WebP file does: what a server's file host may
// send as a picture whatever type it names, and never an error page.
bool looksLikePicture(std::string_view bytes);

}  // namespace BrevaneLibrary
