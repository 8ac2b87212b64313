#pragma once

#include <cstdint>
#include <filesystem>

#include "Platform/Base/Failure.h"
#include "Platform/Draw/Image.h"

namespace Platform {

// What a picture file may declare before it is decoded: a file claiming more is refused from
// its header alone, so that a small download cannot unpack into gigabytes of pixels.
struct ImageFileLimits {
  static constexpr std::int64_t largestSide = 65535;
  static constexpr std::int64_t largestPixels = 200'000'000;
};

// The first picture in the file (any format the installed gdk-pixbuf loaders read: PNG, JPEG,
// GIF, TIFF, WebP, HEIF...), decoded at a size whose longer side is at most `longest` pixels
// (at least 1) and never enlarged, turned upright by the orientation the file records, as
// premultiplied 'BGRA'. Fails for a file that cannot be read or is not a picture, and for one
// whose header declares more than `ImageFileLimits` allow. Synchronous: off the main queue and
// the real-time threads.
Expected<Image::Ref> readImageFile(const std::filesystem::path& file, int longest);

}  // namespace Platform
