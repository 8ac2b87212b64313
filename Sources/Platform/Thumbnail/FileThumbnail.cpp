/*
 * Makes a small picture of a file by trying its kinds in turn: the PDF signature first, then a
 * picture header, then a video's first decoded picture. Each path works out its size with
 * `fitInside` and answers null when a step fails. The first kind that matches decides, so a PDF or
 * a recognised picture that fails later is not tried as another kind.
 */
#include "Platform/Thumbnail/FileThumbnail.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

extern "C" {
#include <libavformat/avformat.h>
}

#include "Platform/Codec/PictureImage.h"
#include "Platform/Container/MediaFile.h"
#include "Platform/Container/PictureReader.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/ImageFile.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Pdf/ConfinedPdf.h"

namespace Platform {

namespace {

// Whether the file begins as every PDF does.
bool startsAsPdf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  char head[5] = {};
  stream.read(head, sizeof head);
  // A file that is shorter than five bytes or cannot be opened gives a smaller count and so is no
  // PDF.
  return stream.gcount() == sizeof head && std::string_view(head, sizeof head) == "%PDF-";
}

Image::Ref picture(const std::filesystem::path& file, const ImageFileHeader& header, int width,
                   int height) {
  // The limits are checked on the header's size, before the pixels are read.
  if (!ImageFileLimits::allow(header.width, header.height)) return nullptr;
  const FittedSize size = fitInside(header.width, header.height, width, height, false);
  // The shape is kept, so the longer side is enough to bound the picture: 4000 × 3000 in a box of
  // 200 × 200 fits as 200 × 150, and 200 is passed.
  const auto read = readImageFile(file, std::max(size.width, size.height));
  return read ? *read : nullptr;
}

Image::Ref pdfPage(const std::filesystem::path& file, int width, int height) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  // Checked before the file is read, so that one over the limit is never loaded into memory.
  // `error` comes first because the size means nothing when the query failed.
  if (error || bytes > PdfDocument::largestFile) return nullptr;
  const auto data = readWholeFile(file);
  if (!data) return nullptr;
  const auto document = ConfinedPdf::fromData(*data);
  if (!document || (*document)->pageCount() < 1) return nullptr;
  const auto page = (*document)->pageSize(0);
  // `fitInside` divides by both sides, so an empty page must stop here.
  if (!page || page->width <= 0 || page->height <= 0) return nullptr;
  // Pages may be enlarged, unlike pictures and videos: the page is drawn at the target size rather
  // than scaled from pixels.
  const FittedSize size = fitInside(page->width, page->height, width, height, true);
  const auto drawn = (*document)->pageOnWhite(0, size.width, size.height);
  return drawn ? *drawn : nullptr;
}

Image::Ref scaled(const Image& image, FittedSize size) {
  auto context = DrawContext::make(size.width, size.height);
  if (!context) return nullptr;
  context->drawImage(image, {0, 0, double(size.width), double(size.height)},
                     DrawContext::Blend::copy, true);
  const auto finished = context->finishImage();
  return finished ? *finished : nullptr;
}

// Whether libavformat reads the file as a still picture ("image2", "png_pipe" and the like):
// pictures are the picture reader's, bounded by its limits, and a damaged one the picture
// reader refused must not be half decoded here instead.
bool readsAsStill(const std::filesystem::path& file) {
  const auto opened = MediaFile::open(file);
  // A file that does not open counts as a still, which makes `firstVideoPicture` give up at once.
  if (!opened) return true;
  const std::string_view name = opened->context()->iformat->name;
  return name == "image2" || name.ends_with("_pipe");
}

Image::Ref firstVideoPicture(const std::filesystem::path& file, int width, int height) {
  if (readsAsStill(file)) return nullptr;
  auto reader = PictureReader::open(file, MediaTime::make(0, MediaTime::nanosecondTimescale));
  if (!reader) return nullptr;
  const auto decoded = (*reader)->next();
  // Three things can be absent: the result when decoding failed, the picture within it, and the
  // picture's pixels.
  if (!decoded || !*decoded || !(*decoded)->pixels) return nullptr;
  const auto whole = imageOf(*(*decoded)->pixels);
  if (!whole) return nullptr;
  const Image& image = **whole;
  const FittedSize size = fitInside(image.width(), image.height(), width, height, false);
  // A picture that already fits is returned as decoded, without a second drawing: 320 × 240 in a
  // box of 640 × 640 keeps its size, since enlarging is off.
  if (size.width == image.width() && size.height == image.height()) return *whole;
  return scaled(image, size);
}

}  // namespace

FittedSize fitInside(double width, double height, int boxWidth, int boxHeight, bool enlarge) {
  // The tighter side decides. Both `width` and `height` must be above zero.
  double scale = std::min(boxWidth / width, boxHeight / height);
  if (!enlarge) scale = std::min(scale, 1.0);
  // Rounding can reach 0 for a very thin picture: 1000 × 2 in a box of 100 × 100 has scale 0.1,
  // and its height of 0.2 rounds to 0 and is raised to 1.
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

Image::Ref fileThumbnail(const std::filesystem::path& file, int width, int height) {
  std::error_code error;
  // The error overload keeps a missing or unreadable path from throwing; it counts as no regular
  // file.
  if (width < 1 || height < 1 || !std::filesystem::is_regular_file(file, error)) return nullptr;
  if (startsAsPdf(file)) return pdfPage(file, width, height);
  if (const auto header = readImageFileHeader(file)) return picture(file, *header, width, height);
  return firstVideoPicture(file, width, height);
}

}  // namespace Platform
