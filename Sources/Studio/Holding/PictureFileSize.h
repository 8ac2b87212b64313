#pragma once

#include <filesystem>
#include <optional>

namespace Studio {

struct PictureFileSize {
  int width;
  int height;
};

// The pixel size the picture file's header declares, read without decoding it; none for a file
// that is no picture that can be read and for a size the picture may not be decoded at.
std::optional<PictureFileSize> pictureFileSize(const std::filesystem::path& file);

}  // namespace Studio
