/*
 * Holds a Cairo image surface as a picture whose pixels are read straight from the surface's
 * memory. `adopt` checks and flushes a surface before wrapping it, and the size, stride and data
 * pointer are then read once and kept. `cropped` copies rows into a new surface and hands that to
 * `adopt` too, so a crop shares no pixels with its source.
 */
#include "Platform/Draw/Image.h"

#include <cairo.h>

#include <cstring>
#include <string>

#include "Platform/Base/Precondition.h"
#include "Platform/Files/FileError.h"

namespace Platform {

// Takes over the caller's reference without adding one; the destructor drops it, and `data_` is
// valid only until then.
Image::Image(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      bytesPerRow_(static_cast<std::size_t>(cairo_image_surface_get_stride(surface))),
      data_(cairo_image_surface_get_data(surface)) {}

Image::~Image() { cairo_surface_destroy(surface_); }

Image::Ref Image::adopt(cairo_surface_t* surface) {
  TESSARY_PRECONDITION(cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                           cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32,
                       "an image adopts a working ARGB32 image surface");
  // Pending drawing must reach memory before the bytes are read through `data_`.
  cairo_surface_flush(surface);
  return Ref(new Image(surface));
}

Pixel Image::pixel(int x, int y) const {
  TESSARY_PRECONDITION(x >= 0 && x < width_ && y >= 0 && y < height_,
                       "a pixel lies inside its picture");
  const std::uint8_t* at =
      data_ + static_cast<std::size_t>(y) * bytesPerRow_ + static_cast<std::size_t>(x) * 4;
  // Cairo keeps each pixel as one native-endian 32-bit word, alpha in the top byte: on a
  // little-endian machine that is blue, green, red, alpha in memory.
  std::uint32_t word = 0;
  std::memcpy(&word, at, 4);
  // The word 0x80402010 gives 0x10, 0x20, 0x40, 0x80: blue first, alpha last, colours still
  // premultiplied.
  return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
          static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
}

Image::Ref Image::cropped(int x, int y, int width, int height) const {
  // Subtracting keeps `x + width` from overflowing: in a picture 100 wide, x = 90 with width = 20
  // fails as 90 > 80.
  if (width < 1 || height < 1 || x < 0 || y < 0 || x > width_ - width || y > height_ - height) {
    return nullptr;
  }
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface, not null, so it is released here as well.
    cairo_surface_destroy(part);
    return nullptr;
  }
  cairo_surface_flush(part);
  unsigned char* rows = cairo_image_surface_get_data(part);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(part));
  for (int row = 0; row < height; ++row) {
    // Copied row by row because the two strides can differ.
    std::memcpy(
        rows + static_cast<std::size_t>(row) * stride,
        data_ + static_cast<std::size_t>(y + row) * bytesPerRow_ + static_cast<std::size_t>(x) * 4,
        static_cast<std::size_t>(width) * 4);
  }
  // Tells Cairo that the pixels were changed without its drawing calls.
  cairo_surface_mark_dirty(part);
  return adopt(part);
}

Expected<void> Image::writePng(const std::filesystem::path& file) const {
  const cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return {};
  return failed(FileError::fileWriteUnknown,
                std::string("The picture could not be written: ") + cairo_status_to_string(status));
}

}  // namespace Platform
