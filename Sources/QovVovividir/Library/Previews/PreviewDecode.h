#pragma once

#include <QImage>

#include <filesystem>

namespace QovVovividir {

// The longest side of a decoded preview, in pixels.
constexpr int previewLongestSide = 960;

// The picture in the file as a preview: upright, its longer side at most `previewLongestSide`
// and never enlarged, premultiplied ARGB32 over the decoder's own pixels (no copy; read-only,
// so a write detaches it). A null image for anything but a regular file, for a file that is not
// a picture, for a PNG or JPEG cut short, and for one whose header declares a picture too large
// to decode. Blocks for the decoding: off the main queue.
QImage decodePreview(const std::filesystem::path& file);

}  // namespace QovVovividir
