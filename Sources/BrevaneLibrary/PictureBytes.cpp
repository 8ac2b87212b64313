/*
 * Compares just the opening bytes with each format's signature, so a picture cut short after them
 * still passes.
 */
#include "BrevaneLibrary/PictureBytes.h"

namespace BrevaneLibrary {

bool looksLikePicture(std::string_view bytes) {
  using namespace std::string_view_literals;
  return bytes.starts_with("\x89PNG\r\n\x1a\n"sv) || bytes.starts_with("\xff\xd8\xff"sv) ||
         bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv) ||
         (bytes.size() >= 12 && bytes.starts_with("RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv);
}

}  // namespace BrevaneLibrary
