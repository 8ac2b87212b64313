#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "Platform/Base/Failure.h"

struct _cairo_surface;

namespace Platform {

// One pixel as it lies in memory: blue, green, red, alpha, with the colour premultiplied by alpha.
struct Pixel {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t alpha = 0;

  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// A finished picture, never changed after it is made and shared by reference (`Image::Ref`):
// rows of premultiplied 'BGRA' pixels, top row first.
class Image {
 public:
  using Ref = std::shared_ptr<const Image>;

  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t bytesPerRow() const { return bytesPerRow_; }
  const std::uint8_t* data() const { return data_; }

  // The pixel at column x of row y, both inside the picture.
  Pixel pixel(int x, int y) const;

  // The part of the picture `width` × `height` pixels from column x of row y, as a picture of
  // its own; nothing when that part is empty or does not lie inside the picture.
  Ref cropped(int x, int y, int width, int height) const;

  // Writes the picture as a PNG file; fails with FileError::fileWriteUnknown and the drawing
  // library's reason when it cannot be written.
  Expected<void> writePng(const std::filesystem::path& file) const;

  // For the drawing layer: takes over a finished image surface.
  static Ref adopt(_cairo_surface* surface);
  _cairo_surface* surface() const { return surface_; }

 private:
  explicit Image(_cairo_surface* surface);

  _cairo_surface* surface_;
  int width_;
  int height_;
  std::size_t bytesPerRow_;
  const std::uint8_t* data_;
};

}  // namespace Platform
