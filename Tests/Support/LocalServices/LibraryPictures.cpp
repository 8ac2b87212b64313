/*
 * Draws a picture on a Cairo surface in memory and encodes it, as PNG through Cairo or as JPEG
 * through TurboJPEG. The public functions share one drawing routine, whose band flag chooses
 * between a filled slide and a strip over a clear picture.
 */
#include "LocalServices/LibraryPictures.h"

#include <cairo.h>
#include <turbojpeg.h>

#include <memory>

namespace LocalServices {

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The baseline is counted in pixels from the top, and the letters rise above it. The text is
// copied because Cairo needs a terminating null, which a string_view does not promise.
void writeText(cairo_t* drawing, std::string_view text, double baseline) {
  cairo_select_font_face(drawing, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(drawing, 96);
  cairo_set_source_rgb(drawing, 1, 1, 1);
  cairo_move_to(drawing, 120, baseline);
  cairo_show_text(drawing, std::string(text).c_str());
}

Surface drawn(cairo_format_t format, Platform::Color colour, std::string_view text, bool band) {
  // A new image surface starts with all its bytes zero, which is fully transparent in ARGB32. That
  // is why the picture stays clear outside the band without being painted.
  Surface surface(cairo_image_surface_create(format, width, height), &cairo_surface_destroy);
  cairo_t* drawing = cairo_create(surface.get());
  if (band) {
    cairo_set_source_rgba(drawing, 0.1, 0.1, 0.15, 0.85);
    // At a height of 1080 the band runs from 720 to 900, and the baseline below falls at 845,
    // inside it.
    cairo_rectangle(drawing, 0, height * 2.0 / 3, width, height / 6.0);
    cairo_fill(drawing);
    writeText(drawing, text, height * 2.0 / 3 + 125);
  } else {
    cairo_set_source_rgb(drawing, colour.red, colour.green, colour.blue);
    cairo_paint(drawing);
    if (!text.empty()) writeText(drawing, text, height / 2.0);
  }
  cairo_destroy(drawing);
  // Cairo asks for a flush before the pixels are read directly, as stillJpeg does.
  cairo_surface_flush(surface.get());
  return surface;
}

std::string png(const Surface& surface) {
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* into, const unsigned char* data, unsigned int length) {
        // Cairo may hand over the file in several pieces, so each one is appended.
        static_cast<std::string*>(into)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

}  // namespace

std::string slidePng(Platform::Color colour, std::string_view text) {
  return png(drawn(CAIRO_FORMAT_RGB24, colour, text, false));
}

std::string lowerThirdPng(std::string_view text) {
  // ARGB32 keeps the transparency that RGB24 would lose. The colour is left empty because the band
  // branch does not use it.
  return png(drawn(CAIRO_FORMAT_ARGB32, {}, text, true));
}

std::string stillJpeg(Platform::Color colour, std::string_view text) {
  const Surface surface = drawn(CAIRO_FORMAT_RGB24, colour, text, false);
  tjhandle encoder = tjInitCompress();
  // A null buffer makes TurboJPEG allocate one of the right size, which must be released with
  // tjFree.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Cairo keeps a pixel of RGB24 as one native 32-bit word: B, G, R, unused in memory on a
  // little-endian computer.
  const int result = tjCompress2(encoder, cairo_image_surface_get_data(surface.get()), width,
                                 cairo_image_surface_get_stride(surface.get()), height, TJPF_BGRX,
                                 &out, &size, TJSAMP_420, 90, 0);
  // The bytes are copied out before the buffer is freed. A failed compression gives an empty
  // string.
  std::string bytes = result == 0 ? std::string(reinterpret_cast<const char*>(out), size) : "";
  tjFree(out);
  tjDestroy(encoder);
  return bytes;
}

}  // namespace LocalServices
