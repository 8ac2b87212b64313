// A camera's picture, as any bytes a device might hand over: the first byte picks the format the
// device claims, the next two its width and height (1 to 64, so that a JPEG's own size is often
// right), the rest is the picture. It gives a '420v' picture of exactly that size, or none.
#include <linux/videodev2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Platform/Capture/Camera/CameraFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<std::uint32_t, 6> formats = {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG,
                                                           V4L2_PIX_FMT_YUYV,  V4L2_PIX_FMT_UYVY,
                                                           V4L2_PIX_FMT_NV12,  V4L2_PIX_FMT_YUV420};
  if (size < 3) return 0;
  static Platform::CameraFrames frames;
  Platform::CameraDevice::Picture picture;
  picture.fourCC = formats[data[0] % formats.size()];
  picture.width = 1 + data[1] % 64;
  picture.height = 1 + data[2] % 64;
  picture.fullRange = (data[0] & 0x80) != 0;
  const auto buffer = frames.convert(picture, std::span<const std::uint8_t>(data + 3, size - 3));
  if (buffer && (buffer->width() != picture.width || buffer->height() != picture.height)) {
    std::abort();
  }
  return 0;
}
