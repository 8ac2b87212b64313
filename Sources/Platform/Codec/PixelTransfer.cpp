#include "Platform/Codec/PixelTransfer.h"

#include <cstring>
#include <system_error>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "Platform/Codec/PixelTransferMatrix.h"

namespace Platform {

namespace {

// Far beyond any picture the engine pools, and well inside what libswscale's int sizes hold.
constexpr std::int64_t largestSide = 16384;

// Whether the picture is RGB of an odd width, which is converted from a copy one column wider.
bool evenedRgb(const PixelBuffer& picture) { return picture.width() % 2 == 1; }

Failure transferFailure(const std::string& why) {
  return Failure{std::make_error_code(std::errc::invalid_argument),
                 "The picture could not be converted: " + why + "."};
}

// Why a picture of that size cannot be converted into `into`; none when it can.
std::optional<Failure> unfit(std::int64_t width, std::int64_t height, const PixelBuffer& into) {
  if (into.format() != PixelFormat::yuv420VideoRange || into.width() != width ||
      into.height() != height) {
    return transferFailure("the result is not a '420v' picture of its size");
  }
  if (width > largestSide || height > largestSide) {
    return transferFailure("the picture is too large");
  }
  return std::nullopt;
}

}  // namespace

PixelTransfer::~PixelTransfer() { sws_freeContext(context_); }

Expected<void> PixelTransfer::transfer(const PixelBuffer& from, PixelBuffer& into) {
  if (from.format() == PixelFormat::bgra) {
    if (auto failure = unfit(from.width(), from.height(), into)) return failed(*failure);
    return transferRGB(from, into);
  }
  const PixelPlane& luma = from.plane(0);
  const PixelPlane& chroma = from.plane(1);
  YCbCrPlanes planes;
  planes.luma = {luma.data, luma.bytesPerRow, 1};
  planes.cb = {chroma.data, chroma.bytesPerRow, 2};
  planes.cr = {chroma.data + 1, chroma.bytesPerRow, 2};
  planes.width = from.width();
  planes.height = from.height();
  // A missing tag reads as BT.709, the engine's own.
  planes.matrix = from.colourTags().matrix.value_or(YCbCrMatrix::bt709);
  return transfer(planes, into);
}

Expected<void> PixelTransfer::transfer(const YCbCrPlanes& from, PixelBuffer& into) {
  if (auto failure = unfit(from.width, from.height, into)) return failed(*failure);
  const auto span = [](int samples) { return samples == 1 || samples == 2; };
  if (from.width <= 0 || from.height <= 0 || !span(from.chromaColumns) || !span(from.chromaRows) ||
      from.luma.data == nullptr || from.cb.data == nullptr || from.cr.data == nullptr) {
    return failed(transferFailure("the picture's planes are not complete"));
  }
  convertToRec709(from, into);
  return {};
}

Expected<void> PixelTransfer::transferRGB(const PixelBuffer& from, PixelBuffer& into) {
  const Shape shape{from.width(), from.height()};
  if (!shape_ || *shape_ != shape) {
    sws_freeContext(context_);
    shape_.reset();
    const int width = static_cast<int>(shape.width);
    const int height = static_cast<int>(shape.height);
    // An RGB picture of odd width is converted one column wider, from a copy whose last pixel
    // is doubled: libswscale makes each chroma sample from a pair of pixels, and would pair the
    // last one with whatever lies in the row's padding.
    const int converted = width + (evenedRgb(from) ? 1 : 0);
    context_ = sws_getContext(converted, height, AV_PIX_FMT_BGRA, converted, height,
                              AV_PIX_FMT_NV12, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (context_ == nullptr) return failed(transferFailure("no conversion of that size"));
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    if (sws_setColorspaceDetails(context_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) < 0) {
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
