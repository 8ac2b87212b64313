/*
 * Resizes one picture at a time into a buffer taken from the scaler's pool, with both sides laid
 * out as NV12. Each call goes from checks of format and size, through the conversion context, to a
 * pool buffer that libswscale fills. Whatever stops scale() on the way comes back as a Failure
 * with its reason.
 */
#include "Platform/Codec/PictureScaler.h"

#include <system_error>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

// Far beyond any picture the engine makes, and well inside what libswscale's int sizes hold.
constexpr std::int64_t largestSide = 16384;

tl::unexpected<Failure> scaleFailure(const std::string& why) {
  return failed(std::make_error_code(std::errc::invalid_argument),
                "The picture could not be scaled: " + why + ".");
}

}  // namespace

PictureScaler::PictureScaler(std::int64_t width, std::int64_t height)
    : pool_(width, height, PixelFormat::yuv420VideoRange, poolLimit) {}

PictureScaler::~PictureScaler() { sws_freeContext(context_); }

Expected<PixelBuffer::Ref> PictureScaler::scale(const PixelBuffer& picture) {
  if (picture.format() != PixelFormat::yuv420VideoRange) {
    return scaleFailure("it is not a '420v' picture");
  }
  // Checked before the casts to int below; the pool's size is tested here too, since the
  // constructor has no way to return a failure.
  if (picture.width() > largestSide || picture.height() > largestSide ||
      pool_.width() > largestSide || pool_.height() > largestSide) {
    return scaleFailure("it is too large");
  }
  // The target size never changes, so the source's size alone decides whether the context still
  // fits: 1920×1080 twice makes it once, 1280×720 after that makes it anew.
  if (context_ == nullptr || picture.width() != sourceWidth_ || picture.height() != sourceHeight_) {
    sws_freeContext(context_);
    context_ = sws_getContext(static_cast<int>(picture.width()), static_cast<int>(picture.height()),
                              AV_PIX_FMT_NV12, static_cast<int>(pool_.width()),
                              static_cast<int>(pool_.height()), AV_PIX_FMT_NV12, SWS_BICUBIC,
                              nullptr, nullptr, nullptr);
    // The old context is already freed and the sizes are recorded only on success; the null
    // context makes the next call try again.
    if (context_ == nullptr) return scaleFailure("no scaling of that size");
    sourceWidth_ = picture.width();
    sourceHeight_ = picture.height();
  }
  PixelBuffer::Ref into = pool_.take();
  if (!into) return scaleFailure("every picture of the scaler is in use");
  // libswscale takes up to four planes; NV12 fills two, luma and interleaved chroma.
  const std::uint8_t* const sources[4] = {picture.plane(0).data, picture.plane(1).data, nullptr,
                                          nullptr};
  const int sourceStrides[4] = {static_cast<int>(picture.plane(0).bytesPerRow),
                                static_cast<int>(picture.plane(1).bytesPerRow), 0, 0};
  std::uint8_t* const targets[4] = {into->plane(0).data, into->plane(1).data, nullptr, nullptr};
  const int targetStrides[4] = {static_cast<int>(into->plane(0).bytesPerRow),
                                static_cast<int>(into->plane(1).bytesPerRow), 0, 0};
  const int rows = sws_scale(context_, sources, sourceStrides, 0,
                             static_cast<int>(picture.height()), targets, targetStrides);
  if (rows <= 0) return scaleFailure("the scaling wrote nothing");
  into->setColourTags(picture.colourTags());
  return into;
}

}  // namespace Platform
