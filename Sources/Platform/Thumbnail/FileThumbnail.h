#pragma once

#include <filesystem>

#include "Platform/Draw/Image.h"

namespace Platform {

// The size that fits a picture of `width` × `height` inside a box of `boxWidth` × `boxHeight`
// with its shape kept, each side at least 1; never larger than the picture unless `enlarge`.
struct FittedSize {
  int width = 0;
  int height = 0;
  bool operator==(const FittedSize&) const = default;
};
FittedSize fitInside(double width, double height, int boxWidth, int boxHeight, bool enlarge);

// What a file looks like, small, for a list of files to choose: a picture file's picture (any
// format the picture reader takes, refused from its header alone beyond `ImageFileLimits`), a
// PDF's first page on white (drawn in the confined helper, as any PDF from outside is), or a
// video's first picture, each fitted inside `width` × `height` pixels with its shape kept
// (pictures and videos never enlarged). Null for anything else: a folder, a damaged or locked
// file, one with no picture. Synchronous and slow: off the main queue and the real-time threads.
Image::Ref fileThumbnail(const std::filesystem::path& file, int width, int height);

}  // namespace Platform
