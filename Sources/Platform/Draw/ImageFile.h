#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Draw/Image.h"

namespace Platform {

// What a picture file may declare before it is decoded: a file claiming more is refused from
// its header alone, so that a small download cannot unpack into gigabytes of pixels.
struct ImageFileLimits {
  static constexpr std::int64_t largestSide = 65535;
  static constexpr std::int64_t largestPixels = 200'000'000;

  // Whether a picture of that size may be decoded.
  static constexpr bool allow(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= largestSide && height <= largestSide &&
           width * height <= largestPixels;
  }
};

// What a picture file's header declares, read without decoding a pixel.
struct ImageFileHeader {
  std::string format;  // the name of the gdk-pixbuf loader that reads it ("png", "jpeg", ...)
  int width = 0;
  int height = 0;
};

// The format and size of the picture in the file, from its header alone: no decoder allocates
// for the pixels it declares, however many. Fails for a file that cannot be read, is not a
// picture, or whose header tells no size (a format whose loader learns it only by decoding).
// Reads little of the file for most formats (a TIFF is read through); synchronous, like
// `readImageFile`.
Expected<ImageFileHeader> readImageFileHeader(const std::filesystem::path& file);

// The first picture in the file (any format the installed gdk-pixbuf loaders read: PNG, JPEG,
// GIF, TIFF, WebP, HEIF...), decoded at a size whose longer side is at most `longest` pixels
// (at least 1) and never enlarged, turned upright by the orientation the file records, as
// premultiplied 'BGRA'. Fails for a file that cannot be read or is not a picture, for one whose
// header tells no size, and for one whose header declares more than `ImageFileLimits` allow:
// that is known from the header before any decoder is made. Synchronous: off the main queue and
// the real-time threads.
Expected<Image::Ref> readImageFile(const std::filesystem::path& file, int longest);

}  // namespace Platform
