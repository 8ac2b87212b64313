#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Capture/Camera/CameraDevice.h"
#include "Platform/Capture/Camera/CameraFrames.h"

namespace Platform {
namespace {

// A camera of this machine, when it has one: the first video node that opens as a capture
// device, through the system's own calls.
TEST(CameraDeviceOnThisMachine, StreamsAPictureOfARealCamera) {
  std::unique_ptr<CameraDevice> device;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
    if (!entry.path().filename().string().starts_with("video")) continue;
    if (auto opened = CameraDevice::open(V4l2Calls::system(), entry.path().string())) {
      device = std::move(*opened);
      break;
    }
  }
  if (!device) {
    GTEST_SKIP() << "No capture device under /dev: this machine's kernel has no video drivers "
                    "and no loopback module, so the V4L2 code is tested over scripted calls.";
  }
  const std::vector<CaptureFormat> formats = device->formats();
  ASSERT_FALSE(formats.empty());
  ASSERT_EQ(device->setFormat(formats.front()), 0);
  const auto picture = device->picture();
  ASSERT_TRUE(picture) << picture.error().sentence;
  ASSERT_TRUE(device->start());
  CameraFrames frames;
  for (int tries = 0; tries < 50; ++tries) {
    auto frame = device->next(200);
    ASSERT_TRUE(frame) << frame.error().sentence;
    if (!*frame) continue;
    const PixelBuffer::Ref buffer = frames.convert(*picture, (*frame)->bytes);
    device->release(**frame);
    if (buffer) {
      EXPECT_EQ(buffer->width(), picture->width);
      return;
    }
  }
  FAIL() << "no usable picture in 50 tries";
}

}  // namespace
}  // namespace Platform
