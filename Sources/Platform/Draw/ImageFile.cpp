/*
 * Decodes a picture file into an upright, premultiplied image, checking its declared size before
 * any pixels are made. The header gives format and size; once these pass the limits, the file is
 * opened again and fed in chunks to a loader of that format. The size handler runs inside that
 * feeding and shares one Sizing with the reading loop, through which it reports a refusal. The
 * decoded pixbuf is then turned and converted into a cairo surface, which the returned image takes
 * over.
 */
#include "Platform/Draw/ImageFile.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace Platform {

namespace {

// Gives up the one reference the pointer holds. unique_ptr skips its deleter for null, which
// g_object_unref would not accept.
struct GObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class Object>
using Owned = std::unique_ptr<Object, GObjectRelease>;

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The size the header declared, and the size the loader is asked to decode at.
struct Sizing {
  // What the first reading of the file declared; the handler compares the loader's own figures
  // with it.
  ImageFileHeader header;
  int longest;
  // Set by the handler, which has no return value to report through, and read by the loop that
  // feeds the loader.
  bool refused = false;
};

// A size of 0 × 0 is the loaders' sign to stop before they allocate: with any other they make
// the declared picture, and some fill it, before the closing loader scales it down.
void stopLoading(GdkPixbufLoader* loader) { gdk_pixbuf_loader_set_size(loader, 0, 0); }

// Called by the loader from within a write or the close, once it knows the size and before it
// makes the pixbuf. `data` is the caller's Sizing, so that must outlive the feeding.
void sizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* sizing = static_cast<Sizing*>(data);
  // The file is read a second time: a file changed in between is refused by this size as well.
  if (width != sizing->header.width || height != sizing->header.height ||
      !ImageFileLimits::allow(width, height)) {
    sizing->refused = true;
    stopLoading(loader);
    return;
  }
  const std::int64_t w = width;
  const std::int64_t h = height;
  const std::int64_t longer = std::max(w, h);
  // Setting no size keeps the declared one, which is why a small picture is not enlarged.
  if (longer <= sizing->longest) return;
  const double scale = static_cast<double>(sizing->longest) / static_cast<double>(longer);
  const auto side = [scale](std::int64_t length) {
    // 4000 × 3000 with a longest side of 1000 gives a scale of 0.25 and 1000 × 750. For 5000 × 2
    // at 100 the short side comes to 0.04 and rounds to 0; it is raised to 1, because a side of 0
    // would not describe a picture.
    return static_cast<int>(std::max<double>(1, std::round(static_cast<double>(length) * scale)));
  };
  gdk_pixbuf_loader_set_size(loader, side(w), side(h));
}

Failure notAPicture(const std::filesystem::path& file, const std::string& why) {
  return Failure{std::make_error_code(std::errc::invalid_argument),
                 file.filename().string() + " " + why + "."};
}

// The pixbuf's straight RGB(A) rows as premultiplied native-endian ARGB words.
Expected<Image::Ref> premultiplied(const GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  // The loop below reads three bytes of each pixel, and a fourth when there is alpha, so fewer
  // channels would take it into the next pixel.
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The picture's pixels are not 8-bit RGB.");
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of the surface, not by a null pointer, and a failed
  // surface is still released with destroy.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "There is no memory for the picture.");
  }
  // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, or it
  // may go on using stale contents.
  cairo_surface_flush(surface);
  const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
  const auto sourceStride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  std::uint8_t* target = cairo_image_surface_get_data(surface);
  const auto targetStride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < height; ++y) {
    // Rows are found by stride, not by width, since either side may pad its rows.
    const guint8* in = source + static_cast<std::size_t>(y) * sourceStride;
    auto* out =
        reinterpret_cast<std::uint32_t*>(target + static_cast<std::size_t>(y) * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      const std::uint32_t a = alpha ? in[3] : 255;
      // Adding 127 rounds to the nearest value: a colour of 200 at alpha 128 gives 25727 / 255 =
      // 100. A colour of 255 gives exactly the alpha, so no colour exceeds it, as premultiplied
      // pixels require.
      const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = a << 24 | times(in[0]) << 16 | times(in[1]) << 8 | times(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return Image::adopt(surface);
}

}  // namespace

Expected<ImageFileHeader> readImageFileHeader(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code reports a missing or unreachable file as false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    return failed(notAPicture(file, "is not a file that can be read"));
  }
  // Reads the header through a loader that is told to stop as soon as it knows the size.
  ImageFileHeader header;
  GdkPixbufFormat* format = gdk_pixbuf_get_file_info(file.c_str(), &header.width, &header.height);
  // The name is a copy that has to be freed on both ways out, while the format belongs to the
  // library. g_free accepts null.
  gchar* name = format != nullptr ? gdk_pixbuf_format_get_name(format) : nullptr;
  if (name == nullptr || header.width < 1 || header.height < 1) {
    g_free(name);
    return failed(notAPicture(file, "is not a picture that can be read"));
  }
  header.format = name;
  g_free(name);
  return header;
}

Expected<Image::Ref> readImageFile(const std::filesystem::path& file, int longest) {
  if (longest < 1) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "A picture is read at a size of at least one pixel.");
  }
  auto header = readImageFileHeader(file);
  if (!header) return failed(header.error());
  if (!ImageFileLimits::allow(header->width, header->height)) {
    return failed(notAPicture(file, "declares a picture too large to read"));
  }
  std::unique_ptr<std::FILE, FileClose> input(std::fopen(file.c_str(), "rb"));
  if (!input) return failed(notAPicture(file, "cannot be opened"));

  // Of the format the header was read in: another loader might not tell its size first.
  Owned<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(header->format.c_str(), nullptr));
  if (!loader) return failed(notAPicture(file, "is not a picture that can be read"));
  // The header is moved from here on, so later code must use the copy in `sizing`.
  Sizing sizing{std::move(*header), longest};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(sizePrepared), &sizing);
  std::array<guchar, 1 << 16> chunk{};
  bool written = true;
  // Stops at the end of the input, at the first write the loader rejects, or as soon as the
  // handler has refused the size.
  while (written && !sizing.refused) {
    const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), input.get());
    if (count == 0) break;
    written = gdk_pixbuf_loader_write(loader.get(), chunk.data(), count, nullptr);
  }
  // A loader must be closed before its last reference goes, and closing also finishes the
  // decoding. Refusal is tested first, because a stopped loader can fail as well and would hide
  // the real reason.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  if (sizing.refused) return failed(notAPicture(file, "declares a picture too large to read"));
  // Borrowed from the loader, so it is not wrapped in an owner.
  GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!written || !closed || decoded == nullptr) {
    return failed(notAPicture(file, "is not a picture that can be read"));
  }
  // Returns a reference of its own even when there is nothing to turn. Turning may swap the sides
  // but leaves the longer one within `longest`.
  const Owned<GdkPixbuf> upright(gdk_pixbuf_apply_embedded_orientation(decoded));
  if (!upright) return failed(notAPicture(file, "could not be turned upright"));
  return premultiplied(upright.get());
}

}  // namespace Platform
