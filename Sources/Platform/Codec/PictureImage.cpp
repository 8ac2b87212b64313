/*
 * Makes a Cairo image of a '420v' picture by letting libswscale write RGB straight into the
 * surface's memory. The surface is created first and owned by `imageOf` until the end: every
 * failure after that destroys it, and success hands it to the `Image`. The scaling context lives
 * only for the one call.
 */
#include "Platform/Codec/PictureImage.h"

#include <cairo.h>

#include <system_error>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

tl::unexpected<Failure> imageFailure(std::errc code, const std::string& why) {
  return failed(std::make_error_code(code), "The picture could not be made an image: " + why + ".");
}

int swscaleMatrix(const ColourTags& tags) {
  // Pictures without a matrix tag are read as BT.709.
  switch (tags.matrix.value_or(YCbCrMatrix::bt709)) {
    case YCbCrMatrix::bt601:
      return SWS_CS_ITU601;
    case YCbCrMatrix::bt2020:
      return SWS_CS_BT2020;
    case YCbCrMatrix::bt709:
      break;
  }
  return SWS_CS_ITU709;
}

}  // namespace

Expected<Image::Ref> imageOf(const PixelBuffer& picture) {
  if (picture.format() != PixelFormat::yuv420VideoRange) {
    return imageFailure(std::errc::invalid_argument, "it is not a '420v' picture");
  }
  const int width = static_cast<int>(picture.width());
  const int height = static_cast<int>(picture.height());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of the surface it returns, not by a null pointer, and
  // an error surface may be destroyed like another.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return imageFailure(std::errc::not_enough_memory, "there is no memory for it");
  }
  // Cairo's ARGB32 words lie in memory as blue, green, red, alpha; libswscale fills the alpha
  // of a picture without one with 255, so the colour is premultiplied as it stands.
  SwsContext* context = sws_getContext(width, height, AV_PIX_FMT_NV12, width, height,
                                       AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (context == nullptr) {
    cairo_surface_destroy(surface);
    return imageFailure(std::errc::invalid_argument, "no conversion of that size");
  }
  const int* coefficients = sws_getCoefficients(swscaleMatrix(picture.colourTags()));
  // Video-range input (0) becomes full-range output (1), so luma 16 turns into 0 and 235 into 255.
  // Brightness is left at 0, and contrast and saturation are 16.16 fixed point, where 1 << 16 is
  // 1.0.
  sws_setColorspaceDetails(context, coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);
  // Cairo requires a flush before its pixels are written directly and `mark_dirty` after, or it
  // may go on using stale contents.
  cairo_surface_flush(surface);
  // NV12 has two planes, luma and interleaved Cb and Cr; the other slots stay null.
  const std::uint8_t* const sources[4] = {picture.plane(0).data, picture.plane(1).data, nullptr,
                                          nullptr};
  const int sourceStrides[4] = {static_cast<int>(picture.plane(0).bytesPerRow),
                                static_cast<int>(picture.plane(1).bytesPerRow), 0, 0};
  std::uint8_t* const targets[4] = {cairo_image_surface_get_data(surface), nullptr, nullptr,
                                    nullptr};
  const int targetStrides[4] = {cairo_image_surface_get_stride(surface), 0, 0, 0};
  const int rows = sws_scale(context, sources, sourceStrides, 0, height, targets, targetStrides);
  // Freed before the result is tested, so that both ways out release it.
  sws_freeContext(context);
  if (rows <= 0) {
    cairo_surface_destroy(surface);
    return imageFailure(std::errc::invalid_argument, "the conversion wrote nothing");
  }
  cairo_surface_mark_dirty(surface);
  return Image::adopt(surface);
}

}  // namespace Platform
