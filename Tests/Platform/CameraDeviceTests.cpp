#include "Platform/Capture/Camera/CameraDevice.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include "Platform/Time/HostClock.h"
#include "Support/Camera/ScriptedV4l2Calls.h"
#include "Support/Camera/TestPictures.h"

namespace Platform {
namespace {

using TestSupport::ScriptedV4l2Calls;
using TestSupport::TestPictures;
using TestSupport::v4l2Code;

constexpr char path[] = "/dev/video0";

ScriptedV4l2Calls::Camera webcam() {
  ScriptedV4l2Calls::Camera camera;
  camera.formats = {
      {v4l2Code("YUYV"),
       {{640, 480, {{1, 30}, {1, 15}}, false},
        {0, 480, {{1, 30}}, false},
        {1920, 1080, {{1, 30}, {0, 30}, {1, 0}}, false}}},
      {v4l2Code("RGB3"), {{640, 480, {{1, 30}}, false}}},
      {v4l2Code("MJPG"), {{1920, 1080, {{1, 60}, {1, 30}}, false}, {9000, 1080, {{1, 30}}, false}}},
  };
  return camera;
}

struct Opened {
  std::shared_ptr<ScriptedV4l2Calls> calls = std::make_shared<ScriptedV4l2Calls>();
  std::unique_ptr<CameraDevice> device;

  explicit Opened(ScriptedV4l2Calls::Camera camera = webcam()) {
    calls->add(path, std::move(camera));
    auto opened = CameraDevice::open(calls, path);
    if (opened) device = std::move(*opened);
  }
};

TEST(CameraDevice, ListsTakenFormatsWithSensibleSizesAndIntervals) {
  Opened opened;
  ASSERT_TRUE(opened.device);
  const std::vector<CaptureFormat> formats = opened.device->formats();
  const std::vector<CaptureFormat> expected = {
      {v4l2Code("YUYV"), 640, 480, {{30, 30}, {15, 15}}, false},
      {v4l2Code("YUYV"), 1920, 1080, {{30, 30}}, false},
      {v4l2Code("MJPG"), 1920, 1080, {{60, 60}, {30, 30}}, false},
  };
  EXPECT_EQ(formats, expected);
}

TEST(CameraDevice, ReadsInterlacingFromTheFieldsTheDeviceTries) {
  ScriptedV4l2Calls::Camera card;
  card.formats = {{v4l2Code("UYVY"), {{1920, 1080, {{1001, 30000}}, true}}}};
  Opened opened(card);
  ASSERT_TRUE(opened.device);
  const auto formats = opened.device->formats();
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_TRUE(formats[0].isInterlaced);
  EXPECT_NEAR(formats[0].rates[0].max, 29.97, 0.001);
}

TEST(CameraDevice, AListThatNeverEndsIsCutAtItsBounds) {
  ScriptedV4l2Calls::Camera endless;
  endless.formats = {{v4l2Code("YUYV"), {{640, 480, {{1, 30}}, false}}}};
  endless.answersEveryIndex = true;
  Opened opened(endless);
  ASSERT_TRUE(opened.device);
  const auto formats = opened.device->formats();
  EXPECT_EQ(formats.size(), CameraDevice::mostFormats * CameraDevice::mostSizes);
  EXPECT_EQ(formats.front().rates.size(), CameraDevice::mostIntervals);
  // The capability, then each format, each of its sizes, and each size's intervals and fields.
  const std::size_t sizes = CameraDevice::mostFormats * CameraDevice::mostSizes;
  const std::size_t most =
      1 + CameraDevice::mostFormats + sizes + sizes * (CameraDevice::mostIntervals + 1);
  EXPECT_LE(opened.calls->ioctlCount(path), most);
}

TEST(CameraDevice, StreamsTheNewestPictureAndGivesTheOthersBack) {
  Opened opened;
  ASSERT_TRUE(opened.device);
  ASSERT_EQ(opened.device->setFormat({v4l2Code("YUYV"), 640, 480, {}, false}), 0);
  ASSERT_EQ(opened.device->setFrameDuration(1, 30), 0);
  ASSERT_TRUE(opened.device->start());
  for (int second = 1; second <= 3; ++second) {
    opened.calls->deliver(path, {TestPictures::yuyv(640, 480, {static_cast<std::uint8_t>(second)}),
                                 std::nullopt, second, 500, true});
  }
  auto frame = opened.device->next(1000);
  ASSERT_TRUE(frame && *frame);
  EXPECT_EQ((*frame)->time, MediaTime::make(3'000'500'000, MediaTime::nanosecondTimescale));
  EXPECT_EQ((*frame)->bytes[0], 3);
  EXPECT_EQ((*frame)->bytes.size(), 640u * 480 * 2);
  opened.device->release(**frame);

  // Without a monotonic buffer time the picture is stamped when it is taken.
  opened.calls->deliver(path, {TestPictures::yuyv(640, 480, {}), std::nullopt, 1, 0, false});
  const MediaTime before = HostClock::now();
  frame = opened.device->next(1000);
  ASSERT_TRUE(frame && *frame);
  EXPECT_GE((*frame)->time, before);
  EXPECT_LE((*frame)->time, HostClock::now());
  opened.device->release(**frame);

  opened.device->stop();
  const std::vector<std::string> expected = {"open",      "S_FMT YUYV 640x480", "S_PARM 1/30",
                                             "REQBUFS 4", "STREAMON",           "STREAMOFF",
                                             "REQBUFS 0"};
  EXPECT_EQ(opened.calls->calls(path), expected);
  opened.device.reset();
  EXPECT_FALSE(opened.calls->isOpen(path));
}

TEST(CameraDevice, APictureClaimingMoreThanItsBufferIsDropped) {
  Opened opened;
  ASSERT_TRUE(opened.device);
  ASSERT_EQ(opened.device->setFormat({v4l2Code("YUYV"), 640, 480, {}, false}), 0);
  ASSERT_TRUE(opened.device->start());
  opened.calls->deliver(path, {TestPictures::yuyv(640, 480, {}), 640u * 480 * 2 + 1, 1, 0, true});
  auto frame = opened.device->next(1000);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(*frame);
  // The buffer went back: four more pictures still come through one by one.
  for (int i = 0; i < 5; ++i) {
    opened.calls->deliver(path, {TestPictures::yuyv(640, 480, {}), std::nullopt, 2, 0, true});
    frame = opened.device->next(1000);
    ASSERT_TRUE(frame && *frame) << i;
    opened.device->release(**frame);
  }
}

TEST(CameraDevice, FailuresCarryTheDevicesError) {
  {
    Opened opened;
    ASSERT_TRUE(opened.device);
    opened.calls->refuse(path, VIDIOC_REQBUFS, EBUSY);
    const auto started = opened.device->start();
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().code, std::errc::device_or_resource_busy);
  }
  {
    Opened opened;
    ASSERT_TRUE(opened.device);
    opened.calls->refuse(path, VIDIOC_STREAMON, EIO);
    EXPECT_FALSE(opened.device->start());
  }
  {
    Opened opened;
    ASSERT_TRUE(opened.device);
    ASSERT_TRUE(opened.device->start());
    opened.calls->unplug(path);
    const auto frame = opened.device->next(1000);
    ASSERT_FALSE(frame);
    EXPECT_EQ(frame.error().code, std::errc::no_such_device);
  }
  {
    Opened opened;
    ASSERT_TRUE(opened.device);
    opened.calls->refuse(path, VIDIOC_S_FMT, EBUSY);
    EXPECT_EQ(opened.device->setFormat({v4l2Code("YUYV"), 640, 480, {}, false}), EBUSY);
  }
  auto calls = std::make_shared<ScriptedV4l2Calls>();
  EXPECT_FALSE(CameraDevice::open(calls, "/dev/video9"));
}

}  // namespace
}  // namespace Platform
