/*
 * Keeps one TurboJPEG decompressor for the object's lifetime and uses it for both reading headers
 * and decoding. Decoding first goes through the header check, so a decompressor that could not be
 * made, empty input or an unreadable header ends there, before any pixel is written.
 */
#include "Platform/Web/JpegPictures.h"

#include <turbojpeg.h>

#include <optional>

namespace Platform {

JpegPictures::JpegPictures() : decoder_(tjInitDecompress()) {}

JpegPictures::~JpegPictures() {
  if (decoder_ != nullptr) tjDestroy(decoder_);
}

std::optional<JpegPictures::Size> JpegPictures::size(std::span<const std::uint8_t> jpeg) {
  if (decoder_ == nullptr || jpeg.empty()) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  if (tjDecompressHeader3(decoder_, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                          &height, &subsampling, &colourspace) != 0) {
    return std::nullopt;
  }
  if (width < 1 || height < 1) return std::nullopt;
  return Size{width, height};
}

bool JpegPictures::decode(std::span<const std::uint8_t> jpeg, PixelBuffer& into) {
  const std::optional<Size> declared = size(jpeg);
  if (!declared || into.format() != PixelFormat::bgra || into.width() != declared->width ||
      into.height() != declared->height) {
    return false;
  }
  const PixelPlane& plane = into.plane(0);
  // Rows are placed plane.bytesPerRow apart, so padded rows work: a picture 5 pixels wide fills 20
  // bytes of each row and leaves the rest of a longer one alone.
  const int status =
      tjDecompress2(decoder_, jpeg.data(), static_cast<unsigned long>(jpeg.size()), plane.data,
                    declared->width, static_cast<int>(plane.bytesPerRow), declared->height,
                    TJPF_BGRA, TJFLAG_FASTDCT | TJFLAG_STOPONWARNING);
  // A warning (such as bytes missing at the end) leaves part of the buffer undecoded: refused.
  return status == 0;
}

}  // namespace Platform
