#include "Platform/Codec/PixelTransfer.h"

#include <cstring>
#include <system_error>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

// Far beyond any picture the engine pools, and well inside what libswscale's int sizes hold.
constexpr std::int64_t largestSide = 16384;

AVPixelFormat avFormat(PixelFormat format) {
  return format == PixelFormat::bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_NV12;
}

// Whether the picture is RGB of an odd width, which is converted from a copy one column wider.
bool evenedRgb(const PixelBuffer& picture) {
  return picture.format() == PixelFormat::bgra && picture.width() % 2 == 1;
}

// The matrix the source's numbers were made with. The H.273 codes are the ones libswscale's
// coefficient table is indexed by; a missing tag reads as BT.709, the engine's own.
int sourceMatrix(const PixelBuffer& picture) {
  if (picture.format() == PixelFormat::bgra) return SWS_CS_ITU709;  // RGB: not used
  const auto matrix = picture.colourTags().matrix;
  return matrix ? static_cast<int>(*matrix) : SWS_CS_ITU709;
}

Failure transferFailure(const std::string& why) {
  return Failure{std::make_error_code(std::errc::invalid_argument),
                 "The picture could not be converted: " + why + "."};
}

}  // namespace

PixelTransfer::~PixelTransfer() { sws_freeContext(context_); }

Expected<void> PixelTransfer::transfer(const PixelBuffer& from, PixelBuffer& into) {
  if (into.format() != PixelFormat::yuv420VideoRange || into.width() != from.width() ||
      into.height() != from.height()) {
    return failed(transferFailure("the result is not a '420v' picture of its size"));
  }
  if (from.width() > largestSide || from.height() > largestSide) {
    return failed(transferFailure("the picture is too large"));
  }
  const Shape shape{from.width(), from.height(), from.format(), sourceMatrix(from)};
  if (!shape_ || *shape_ != shape) {
    sws_freeContext(context_);
    shape_.reset();
    const int width = static_cast<int>(shape.width);
    const int height = static_cast<int>(shape.height);
    // An RGB picture of odd width is converted one column wider, from a copy whose last pixel
    // is doubled: libswscale makes each chroma sample from a pair of pixels, and would pair the
    // last one with whatever lies in the row's padding.
    const int converted = width + (evenedRgb(from) ? 1 : 0);
    context_ = sws_getContext(converted, height, avFormat(shape.format), converted, height,
                              AV_PIX_FMT_NV12, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (context_ == nullptr) return failed(transferFailure("no conversion of that size"));
    const bool sourceFullRange = shape.format == PixelFormat::bgra;
    if (sws_setColorspaceDetails(context_, sws_getCoefficients(shape.matrix),
                                 sourceFullRange ? 1 : 0, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                                 1 << 16, 1 << 16) < 0) {
      sws_freeContext(context_);
      context_ = nullptr;
      return failed(transferFailure("the colour conversion was refused"));
    }
    shape_ = shape;
    ++contextsMade_;
  }

  const PixelBuffer* source = &from;
  if (evenedRgb(from)) {
    if (!evened_ || evened_->width() != from.width() + 1 || evened_->height() != from.height()) {
      evened_ = PixelBuffer::make(from.width() + 1, from.height(), PixelFormat::bgra);
    }
    const PixelPlane& in = from.plane(0);
    const PixelPlane& out = evened_->plane(0);
    const auto rowBytes = static_cast<std::size_t>(from.width()) * 4;
    for (std::int64_t y = 0; y < in.rows; ++y) {
      const std::uint8_t* row = in.data + static_cast<std::size_t>(y) * in.bytesPerRow;
      std::uint8_t* copy = out.data + static_cast<std::size_t>(y) * out.bytesPerRow;
      std::memcpy(copy, row, rowBytes);
      std::memcpy(copy + rowBytes, row + rowBytes - 4, 4);
    }
    source = evened_.get();
  }
  const std::uint8_t* sources[4] = {};
  int sourceStrides[4] = {};
  for (int index = 0; index < source->planeCount(); ++index) {
    sources[index] = source->plane(index).data;
    sourceStrides[index] = static_cast<int>(source->plane(index).bytesPerRow);
  }
  std::uint8_t* const targets[4] = {into.plane(0).data, into.plane(1).data, nullptr, nullptr};
  const int targetStrides[4] = {static_cast<int>(into.plane(0).bytesPerRow),
                                static_cast<int>(into.plane(1).bytesPerRow), 0, 0};
  const int rows = sws_scale(context_, sources, sourceStrides, 0, static_cast<int>(from.height()),
                             targets, targetStrides);
  if (rows <= 0) return failed(transferFailure("the conversion wrote nothing"));
  return {};
}

}  // namespace Platform
