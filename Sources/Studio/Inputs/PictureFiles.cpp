/*
 * Decides by name alone: the file is not opened, and only its last extension counts.
 */
#include "Studio/Inputs/PictureFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

namespace Studio {

bool isPictureFile(const Platform::Url& file) {
  static constexpr std::array<std::string_view, 9> pictures = {
      ".png", ".jpg", ".jpeg", ".heic", ".tif", ".tiff", ".gif", ".webp", ".bmp"};
  std::string extension = std::filesystem::path(file.lastPathComponent()).extension().string();
  // Lowered so that "Slide.PNG" matches ".png"; the unsigned parameter keeps bytes above 127
  // within the range tolower accepts.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return std::find(pictures.begin(), pictures.end(), extension) != pictures.end();
}

}  // namespace Studio
