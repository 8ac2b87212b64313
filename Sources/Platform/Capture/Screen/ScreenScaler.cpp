#include "Platform/Capture/Screen/ScreenScaler.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstdlib>

namespace Platform {

ScreenScaler::ScreenScaler(std::int64_t width, std::int64_t height)
    : pool_(width, height, PixelFormat::yuv420VideoRange, poolLimit) {
  if (width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0) std::abort();
}

ScreenScaler::~ScreenScaler() { sws_freeContext(scaler_); }

PixelBuffer::Ref ScreenScaler::convert(const ScreenGrab::Picture& picture) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return nullptr;
  if (scaler_ == nullptr || picture.width != sourceWidth_ || picture.height != sourceHeight_) {
    sws_freeContext(scaler_);
    // Bicubic luma, as sharp as before; the chroma is taken from every pixel and scaled
    // bilinearly, which is ample for chroma at half the size: in libswscale that way is about
    // 40 % faster than averaging pairs of pixels first and scaling those bicubically.
    scaler_ = sws_getContext(picture.width, picture.height, AV_PIX_FMT_BGR0,
                             static_cast<int>(pool_.width()), static_cast<int>(pool_.height()),
                             AV_PIX_FMT_NV12, SWS_BICUBLIN | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                             nullptr);
    if (scaler_ == nullptr) return nullptr;
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(scaler_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    sourceWidth_ = picture.width;
    sourceHeight_ = picture.height;
  }
  PixelBuffer::Ref buffer = pool_.take();
  if (!buffer) return nullptr;
  const std::array<const std::uint8_t*, 4> in{picture.pixels, nullptr, nullptr, nullptr};
  const std::array<int, 4> inStrides{static_cast<int>(picture.bytesPerRow), 0, 0, 0};
  const PixelPlane& luma = buffer->plane(0);
  const PixelPlane& chroma = buffer->plane(1);
  const std::array<std::uint8_t*, 4> out{luma.data, chroma.data, nullptr, nullptr};
  const std::array<int, 4> outStrides{static_cast<int>(luma.bytesPerRow),
                                      static_cast<int>(chroma.bytesPerRow), 0, 0};
  sws_scale(scaler_, in.data(), inStrides.data(), 0, picture.height, out.data(), outStrides.data());
  buffer->setColourTags(ColourTags::bt709());
  return buffer;
}

}  // namespace Platform
