/*
 * Drives a CameraHub, and the CameraDriver built on it, through scripted V4L2 calls in place of
 * real devices. A test builds the Cameras fixture, attaches keyed sinks to a camera, delivers
 * pictures at /dev/video0, and then checks both ends: what the sinks received and which device
 * calls were recorded. Pictures reach a sink on a capture thread, so a test waits on the sink, or
 * on a recorded call, before it reads results. The recorded calls build up over the whole life of
 * a fixture, so counts later in a test include those from earlier captures.
 */
#include "InputKit/Adapters/Camera/CameraHub.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <thread>

#include "InputKit/Adapters/Camera/CameraDriver.h"
#include "InputKit/Camera/CaptureSink.h"
#include "Support/Camera/ScriptedV4l2Calls.h"
#include "Support/Camera/TestPictures.h"
#include "Support/LogCapture.h"

namespace InputKit {
namespace {

using InputKitTests::CaptureSink;
using TestSupport::ScriptedV4l2Calls;
using TestSupport::TestPictures;
using TestSupport::v4l2Code;

// The first string is what the fixture's lookup turns into a device path; the second is the name
// that expected log lines and sentences start with, as in "Webcam stopped".
const CameraConfig webcam{"usb-Maker_Webcam_0001-video-index0", "Webcam"};
const CameraConfig card{"pci-0000:00:14.0-usb-0:2:1.0-video-index0", "Capture card"};
const CameraConfig empty{"platform-empty-video-index0", "Empty"};
const CameraConfig absent{"usb-nobody-video-index0", "Old camera"};

// The revision tells apart keys that share an id, so a loop can attach a new input each round.
StreamBase::InputKey keyOf(const char* id, std::int64_t revision = 0) {
  return {StreamBase::SourceID{id}, revision};
}

// Intervals are fractions of a second, so {1, 30} is 30 pictures a second, and the last flag marks
// an interlaced size. Order matters here: one test cuts the list down to the first format and its
// first two sizes, which leaves 1280 × 720 as the largest.
ScriptedV4l2Calls::Camera webcamFormats() {
  ScriptedV4l2Calls::Camera camera;
  camera.formats = {
      {v4l2Code("YUYV"),
       {{640, 480, {{1, 30}}, false},
        {1280, 720, {{1, 30}}, false},
        {1920, 1080, {{1, 30}, {1, 5}}, false}}},
      {v4l2Code("MJPG"), {{1920, 1080, {{1, 60}, {1, 30}}, false}}},
  };
  return camera;
}

// Cameras scripted at /dev/video0 (a webcam), /dev/video1 (a card that offers only 1080i) and
// /dev/video2 (a device without formats).
struct Cameras {
  // Shared with the hub, so a test can script refusals and read the recorded calls while a capture
  // runs.
  std::shared_ptr<ScriptedV4l2Calls> calls = std::make_shared<ScriptedV4l2Calls>();
  std::shared_ptr<CameraHub> hub;

  Cameras() {
    calls->add("/dev/video0", webcamFormats());
    ScriptedV4l2Calls::Camera interlaced;
    // 1001/30000 of a second is about 29.97 a second. The true marks the size as interlaced, and
    // with no progressive size beside it a switcher has nothing to fall back on.
    interlaced.formats = {{v4l2Code("UYVY"), {{1920, 1080, {{1001, 30000}}, true}}}};
    calls->add("/dev/video1", interlaced);
    calls->add("/dev/video2", {});
    // The lookup replaces the search for a device by its ID; nullopt stands for a device that is
    // not plugged in.
    hub = std::make_shared<CameraHub>(
        StreamBase::CanvasSize::hd,
        CameraHub::System{calls, [](const std::string& id) -> std::optional<std::string> {
                            if (id == webcam.deviceID) return "/dev/video0";
                            if (id == card.deviceID) return "/dev/video1";
                            if (id == empty.deviceID) return "/dev/video2";
                            return std::nullopt;
                          }});
  }

  // The picture is a whole 1920 × 1080 YUYV one, the format the hub picks for the full webcam
  // script. The two numbers are the device's timestamp, from which the frame's time is made.
  void deliver(std::int64_t seconds, std::int64_t microseconds = 0) {
    calls->deliver("/dev/video0", {TestPictures::yuyv(1920, 1080, {120, 128, 128}), std::nullopt,
                                   seconds, microseconds, true});
  }
  std::vector<std::string> webcamCalls() const { return calls->calls("/dev/video0"); }
};

// Matches whole strings, so "S_FMT refused" and "S_FMT YUYV 1920x1080" are counted apart.
std::size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// Keeps one category in the order logged, so that tests can compare the entire list and an extra
// line fails them.
std::vector<std::string> messagesOf(const TestSupport::LogCapture& log) {
  std::vector<std::string> messages;
  for (const auto& record : log.records()) {
    if (record.category == "InputKit") messages.push_back(record.message);
  }
  return messages;
}

TEST(CameraHub, ASecondInputJoinsTheRunningCapture) {
  // Made before the hub so that it is already listening when the first attach logs its format.
  TestSupport::LogCapture log;
  Cameras cameras;
  auto first = std::make_shared<CaptureSink>();
  auto second = std::make_shared<CaptureSink>();
  auto firstCount = std::make_shared<Platform::AtomicCount>();
  auto secondCount = std::make_shared<Platform::AtomicCount>();
  ASSERT_EQ(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, first, firstCount),
            std::nullopt);
  ASSERT_EQ(cameras.hub->attach(keyOf("B"), webcam, InputRole::switcher, second, secondCount),
            std::nullopt);
  // Two attaches, one line: the second input takes over the running capture and chooses no format
  // of its own.
  EXPECT_EQ(
      messagesOf(log),
      std::vector<std::string>{"Webcam as a camera: 1920 \u00D7 1080 'YUYV' up to 30.00 a second"});
  // The choice is stored by device and role. The second input came as a switcher but joined a
  // capture opened for a camera, so there is nothing under its role.
  EXPECT_EQ(cameras.hub->chosenFormat(webcam.deviceID, InputRole::switcher), std::nullopt);
  EXPECT_EQ(cameras.hub->chosenFormat(webcam.deviceID, InputRole::camera),
            (CameraFormats::Format{1920, 1080, Platform::fourCharacterCode("YUYV"), 30}));

  cameras.deliver(7);
  ASSERT_TRUE(first->waitFor(1));
  ASSERT_TRUE(second->waitFor(1));
  const auto a = first->received().at(0);
  const auto b = second->received().at(0);
  // Both sinks hold the same buffer, so the picture is converted once however many inputs share
  // the capture.
  EXPECT_EQ(a.frame.pixels, b.frame.pixels);
  EXPECT_EQ(a.frame.time, b.frame.time);
  // Device time 7 s and 0 µs becomes 7/1, taken from the picture's stamp and not from when it
  // arrived.
  EXPECT_EQ(a.frame.time, Platform::MediaTime::make(7, 1));
  EXPECT_EQ(a.key, keyOf("A"));
  EXPECT_EQ(b.key, keyOf("B"));
  EXPECT_EQ(firstCount->now(), 1);
  EXPECT_EQ(secondCount->now(), 1);
  // The device delivered YUYV; sinks get it already converted to 4:2:0 and tagged.
  EXPECT_EQ(a.frame.pixels->format(), Platform::PixelFormat::yuv420VideoRange);
  EXPECT_EQ(a.frame.pixels->colourTags(), Platform::ColourTags::bt709());

  const auto calls = cameras.webcamCalls();
  EXPECT_EQ(countOf(calls, "open"), 1u);
  EXPECT_EQ(countOf(calls, "STREAMON"), 1u);
  EXPECT_EQ(countOf(calls, "S_FMT YUYV 1920x1080"), 1u);
  EXPECT_EQ(countOf(calls, "S_PARM 1/30"), 1u);

  // The first leaving keeps the capture for the second; the last ends it.
  cameras.hub->detach(keyOf("A"), webcam.deviceID);
  // The calls are read straight after detach returns, without waiting, so the stop for the last
  // input below has to be complete by the time its detach returns.
  EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMOFF"), 0u);
  cameras.deliver(8);
  ASSERT_TRUE(second->waitFor(2));
  cameras.hub->detach(keyOf("B"), webcam.deviceID);
  EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMOFF"), 1u);
  EXPECT_FALSE(cameras.calls->isOpen("/dev/video0"));
  // The picture at 8 s went to the second sink alone, as the first had left by then.
  EXPECT_EQ(first->count(), 1u);
  // The chosen format can still be asked for after the capture has ended.
  EXPECT_TRUE(cameras.hub->chosenFormat(webcam.deviceID, InputRole::camera));
}

TEST(CameraHub, AKeyAttachedTwiceIsDeliveredOnce) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  auto count = std::make_shared<Platform::AtomicCount>();
  // attach returns nullopt on success and a sentence for the user on failure, so ASSERT_FALSE here
  // means that it worked.
  ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink, count));
  ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink, count));
  // One at a time: the device hands over only the newest of pictures that queued up.
  cameras.deliver(1);
  ASSERT_TRUE(sink->waitFor(1));
  cameras.deliver(2);
  ASSERT_TRUE(sink->waitFor(2));
  cameras.hub->detach(keyOf("A"), webcam.deviceID);
  // A key delivered twice would show its first picture twice in a row.
  const auto received = sink->received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].frame.time, Platform::MediaTime::make(1, 1));
  EXPECT_EQ(received[1].frame.time, Platform::MediaTime::make(2, 1));
  // The counter must agree with the sink: one for each picture, not one for each attach call.
  EXPECT_EQ(count->now(), 2);
}

// The most captures of the device that were open at once, as its calls tell.
std::size_t mostOpenAtOnce(const std::vector<std::string>& calls) {
  // For open, close, open, close this gives 1; for open, open, close it gives 2. The check for
  // open > 0 keeps the unsigned count from wrapping round on a close without an open before it.
  std::size_t open = 0;
  std::size_t most = 0;
  for (const std::string& call : calls) {
    if (call == "open") most = std::max(most, ++open);
    if (call == "close" && open > 0) --open;
  }
  return most;
}

// An input ending on its own thread while the next one of the same camera starts, as when a
// tried-out camera is added: the new capture waits until the old one has closed the device,
// which a driver would otherwise refuse while the old one streams.
TEST(CameraHub, OpensACameraAgainOnlyOnceItsEndingCaptureHasClosed) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  // Which thread gets to the hub first varies, so the race is run thirty times. The revision gives
  // each round fresh keys.
  for (std::int64_t round = 0; round < 30; ++round) {
    ASSERT_EQ(cameras.hub->attach(keyOf("tried", round), webcam, InputRole::camera, sink,
                                  std::make_shared<Platform::AtomicCount>()),
              std::nullopt);
    std::thread ending([&] { cameras.hub->detach(keyOf("tried", round), webcam.deviceID); });
    // Depending on timing this joins the capture that is still running or waits for its end and
    // opens a new one. Both must succeed.
    EXPECT_EQ(cameras.hub->attach(keyOf("added", round), webcam, InputRole::camera, sink,
                                  std::make_shared<Platform::AtomicCount>()),
              std::nullopt);
    // The thread holds round by reference, so it has to finish before the loop moves on.
    ending.join();
    // Leaves the camera without inputs, so the next round starts by opening the device again.
    cameras.hub->detach(keyOf("added", round), webcam.deviceID);
  }
  EXPECT_EQ(mostOpenAtOnce(cameras.webcamCalls()), 1u);
  EXPECT_FALSE(cameras.calls->isOpen("/dev/video0"));
}

TEST(CameraHub, StampsRiseAMicrosecondWhenTimesRepeat) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink,
                                   std::make_shared<Platform::AtomicCount>()));
  // One at a time, so that the thread takes each instead of only the newest.
  const std::vector<std::pair<std::int64_t, std::int64_t>> sent = {{5, 0}, {5, 0}, {4, 0}, {6, 0}};
  std::size_t expected = 0;
  for (const auto& [seconds, microseconds] : sent) {
    cameras.deliver(seconds, microseconds);
    ASSERT_TRUE(sink->waitFor(++expected));
  }
  const auto received = sink->received();
  const std::vector<double> times = {
      received[0].frame.time.seconds(), received[1].frame.time.seconds(),
      received[2].frame.time.seconds(), received[3].frame.time.seconds()};
  // A time that is not later than the last stamp becomes that stamp plus a microsecond. The second
  // 5 gives 5.000001; the 4 is compared with that and gives 5.000002; the 6 is later than both and
  // stays as it is.
  EXPECT_DOUBLE_EQ(times[0], 5);
  EXPECT_DOUBLE_EQ(times[1], 5.000001);
  EXPECT_DOUBLE_EQ(times[2], 5.000002);
  EXPECT_DOUBLE_EQ(times[3], 6);
  cameras.hub->detach(keyOf("A"), webcam.deviceID);
}

TEST(CameraHub, AWarmCaptureAllocatesNothingPerPicture) {
  Cameras cameras;
  // These sinks let go of the pixels. Twelve kept pictures could drain the pool, and the test
  // would then measure that instead of the steady state.
  auto sink = std::make_shared<CaptureSink>(false);
  auto other = std::make_shared<CaptureSink>(false);
  ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink,
                                   std::make_shared<Platform::AtomicCount>()));
  ASSERT_FALSE(cameras.hub->attach(keyOf("B"), webcam, InputRole::camera, other,
                                   std::make_shared<Platform::AtomicCount>()));
  const int pictures = 12;
  for (int i = 1; i <= pictures; ++i) {
    cameras.deliver(i);
    // Waiting for both sinks means a picture has been handed to every receiver before the next is
    // sent.
    ASSERT_TRUE(sink->waitFor(static_cast<std::size_t>(i)));
    ASSERT_TRUE(other->waitFor(static_cast<std::size_t>(i)));
  }
  const auto received = sink->received();
  // The pool and the copy of the receivers have grown by then.
  for (int i = 4; i < pictures; ++i) {
    // Checks indexes 4 to 11, the fifth to the twelfth picture; the first four are left out as
    // warm-up.
    EXPECT_EQ(received[static_cast<std::size_t>(i)].allocations.allocations, 0) << i;
  }
  cameras.hub->detach(keyOf("A"), webcam.deviceID);
  cameras.hub->detach(keyOf("B"), webcam.deviceID);
}

TEST(CameraHub, FormatLinesTellAChangeAndNothingWhenTheSame) {
  TestSupport::LogCapture log;
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  // A failed ASSERT leaves just this lambda, not the test, and it compiles here because the lambda
  // returns nothing.
  const auto openAndClose = [&] {
    ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink,
                                     std::make_shared<Platform::AtomicCount>()));
    cameras.hub->detach(keyOf("A"), webcam.deviceID);
  };
  openAndClose();
  openAndClose();
  ScriptedV4l2Calls::Camera smaller = webcamFormats();
  // Leaves YUYV at 640 × 480 and 1280 × 720, so the hub's best choice drops from 1080 to 720
  // lines.
  smaller.formats.resize(1);
  smaller.formats[0].sizes.resize(2);
  // Replaces the script at that path. No capture is open at this point, so the next attach is the
  // first to see it.
  cameras.calls->add("/dev/video0", smaller);
  openAndClose();
  // Three openings give two lines: the first tells the format, the second finds it unchanged and
  // is silent, the third tells the change.
  EXPECT_EQ(messagesOf(log),
            (std::vector<std::string>{
                "Webcam as a camera: 1920 \u00D7 1080 'YUYV' up to 30.00 a second",
                "Webcam changed format from 1920 \u00D7 1080 'YUYV' up to 30.00 a second to "
                "1280 \u00D7 720 'YUYV' up to 30.00 a second"}));
}

TEST(CameraHub, SentencesForDevicesThatCannotBeUsed) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  const auto attach = [&](const CameraConfig& camera, InputRole role) {
    return cameras.hub->attach(keyOf("A"), camera, role, sink,
                               std::make_shared<Platform::AtomicCount>());
  };
  EXPECT_EQ(attach(absent, InputRole::camera), "Old camera could not be found.");
  // A device that is not found, or that is turned down for its formats, is reported by attach
  // alone; the hub records no problem for it.
  EXPECT_EQ(cameras.hub->problem(absent.deviceID), std::nullopt);
  EXPECT_EQ(attach(card, InputRole::switcher),
            "Set your switcher or capture card to 1080p, not 1080i.");
  // The role decides here: a switcher needs a format the hub can set, so an empty list ends the
  // attempt with this sentence, while the camera below goes on to open the device.
  EXPECT_EQ(attach(empty, InputRole::switcher), "This device offers no picture Tessary can use.");
  EXPECT_EQ(cameras.hub->problem(card.deviceID), std::nullopt);

  // A camera with no formats listed keeps the format it has.
  EXPECT_EQ(attach(empty, InputRole::camera),
            "Empty could not be opened. Another app may be using it.");
  // A failed opening, unlike the failures above, is also recorded, so it can be read later through
  // problem.
  EXPECT_EQ(cameras.hub->problem(empty.deviceID),
            "Empty could not be opened. Another app may be using it.");
}

TEST(CameraHub, ABusyDeviceStopsASwitcherButNotACamera) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  // Refuses one S_FMT call with EBUSY; the next one goes through again.
  cameras.calls->refuse("/dev/video0", VIDIOC_S_FMT, EBUSY, 1);
  EXPECT_EQ(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink,
                                std::make_shared<Platform::AtomicCount>()),
            std::nullopt);
  // A camera streams in whatever format the device has when its own cannot be set, and then no
  // rate is asked for either.
  EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMON"), 1u);
  EXPECT_EQ(countOf(cameras.webcamCalls(), "S_PARM 1/30"), 0u);
  cameras.hub->detach(keyOf("A"), webcam.deviceID);

  const std::string sentence =
      "Webcam could not be set to its picture format. Another app may be using it.";
  cameras.calls->refuse("/dev/video0", VIDIOC_S_FMT, EBUSY, 1);
  EXPECT_EQ(cameras.hub->attach(keyOf("B"), webcam, InputRole::switcher, sink,
                                std::make_shared<Platform::AtomicCount>()),
            sentence);
  // Still the one STREAMON of the camera before: the switcher's capture gave up without streaming,
  // and the checks below show that it closed the device and recorded why.
  EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMON"), 1u);
  EXPECT_EQ(cameras.hub->problem(webcam.deviceID), sentence);
  EXPECT_FALSE(cameras.calls->isOpen("/dev/video0"));

  // The next session clears the problem.
  EXPECT_EQ(cameras.hub->attach(keyOf("B"), webcam, InputRole::switcher, sink,
                                std::make_shared<Platform::AtomicCount>()),
            std::nullopt);
  EXPECT_EQ(cameras.hub->problem(webcam.deviceID), std::nullopt);
  // The switcher's format is the one set (both before were refused), its rate left alone.
  EXPECT_EQ(countOf(cameras.webcamCalls(), "S_FMT refused"), 2u);
  // Against the first test, where a camera sent S_PARM 1/30 once, the switcher sets a format and
  // sends no rate.
  EXPECT_EQ(countOf(cameras.webcamCalls(), "S_FMT YUYV 1920x1080"), 1u);
  EXPECT_EQ(countOf(cameras.webcamCalls(), "S_PARM 1/30"), 0u);
  cameras.hub->detach(keyOf("B"), webcam.deviceID);
}

TEST(CameraHub, ABrokenCaptureSaysSoUntilANewOneStarts) {
  // The error is what the device answers when the capture takes a picture. ENODEV and EIO share a
  // sentence about the cable; EPIPE has its own.
  struct Case {
    int error;
    std::string sentence;
  };
  const std::vector<Case> cases = {
      {ENODEV,
       "Webcam stopped. If it is on a USB hub or a long cable, plug it straight into "
       "this computer."},
      {EIO,
       "Webcam stopped. If it is on a USB hub or a long cable, plug it straight into this "
       "computer."},
      {EPIPE, "Webcam was taken by another app or by sleep."},
  };
  for (const Case& each : cases) {
    Cameras cameras;
    auto sink = std::make_shared<CaptureSink>();
    CameraDriver driver(webcam, cameras.hub, InputRole::camera);
    ASSERT_EQ(driver.open(keyOf("A"), sink), std::nullopt);
    // Set once the capture is running, so that opening succeeds and the failure comes from taking
    // a picture.
    cameras.calls->refuse("/dev/video0", VIDIOC_DQBUF, each.error, 1);
    cameras.deliver(1);
    // The problem is recorded before the capture stops.
    ASSERT_TRUE(cameras.calls->waitForCall("/dev/video0", "STREAMOFF"));
    EXPECT_EQ(driver.problem(), each.sentence);
    // The device input closes and opens again: a new capture, and no problem.
    driver.close();
    ASSERT_EQ(driver.open(keyOf("A"), sink), std::nullopt);
    EXPECT_EQ(driver.problem(), std::nullopt);
    // One STREAMON from each open, which shows that the second did not reuse the broken capture.
    EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMON"), 2u);
    cameras.deliver(2);
    EXPECT_TRUE(sink->waitFor(1));
  }
}

TEST(CameraHub, PicturesThatCannotBeUsedReachNoSinkAndAreNotCounted) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  auto count = std::make_shared<Platform::AtomicCount>();
  ASSERT_FALSE(cameras.hub->attach(keyOf("A"), webcam, InputRole::camera, sink, count));
  auto shortPicture = TestPictures::yuyv(1920, 1080, {});
  // A full picture is 1920 × 1080 × 2 = 4,147,200 bytes; half of that cannot fill the format's
  // rows.
  shortPicture.resize(shortPicture.size() / 2);
  cameras.calls->deliver("/dev/video0", {shortPicture, std::nullopt, 1, 0, true});
  // Claims 4,147,264 bytes in use, 64 more than the picture holds.
  cameras.calls->deliver("/dev/video0",
                         {TestPictures::yuyv(1920, 1080, {}), 1920u * 1080 * 2 + 64, 2, 0, true});
  cameras.deliver(3);
  // A dropped picture gives no sign to wait for, so a usable one is sent last and must be the
  // first to arrive.
  ASSERT_TRUE(sink->waitFor(1));
  EXPECT_EQ(sink->received().at(0).frame.time, Platform::MediaTime::make(3, 1));
  EXPECT_EQ(count->now(), 1);
  cameras.hub->detach(keyOf("A"), webcam.deviceID);
}

TEST(CameraDriver, ADriverLetGoOfWhileOpenDetaches) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  {
    CameraDriver driver(webcam, cameras.hub, InputRole::camera);
    ASSERT_EQ(driver.open(keyOf("A"), sink), std::nullopt);
    EXPECT_TRUE(cameras.calls->isOpen("/dev/video0"));
  }
  // Leaving the block destroyed the driver without a close, and that alone has to end the capture.
  EXPECT_FALSE(cameras.calls->isOpen("/dev/video0"));
  EXPECT_EQ(countOf(cameras.webcamCalls(), "STREAMOFF"), 1u);
  // The test's own reference is the last one left, so neither the driver nor the hub still holds
  // the sink.
  EXPECT_EQ(sink.use_count(), 1);
}

TEST(CameraDriver, ReadsTheHubsProblemAndCountsItsOwnPictures) {
  Cameras cameras;
  auto sink = std::make_shared<CaptureSink>();
  CameraDriver driver(webcam, cameras.hub, InputRole::camera);
  CameraDriver other(webcam, cameras.hub, InputRole::camera);
  EXPECT_EQ(driver.open(keyOf("A"), sink), std::nullopt);
  EXPECT_EQ(other.open(keyOf("B"), sink), std::nullopt);
  cameras.deliver(1);
  // Both drivers feed the same sink under different keys, so one picture arrives twice, once for
  // each.
  ASSERT_TRUE(sink->waitFor(2));
  EXPECT_EQ(driver.deliveries().now(), 1);
  EXPECT_EQ(other.deliveries().now(), 1);
  driver.close();
  // Closing a driver that is already closed must do no harm, and must not end the capture the
  // other still uses.
  driver.close();
  cameras.deliver(2);
  // The third arrival comes from the other driver alone, so its count goes to 2 while the closed
  // one keeps its 1.
  ASSERT_TRUE(sink->waitFor(3));
  EXPECT_EQ(driver.deliveries().now(), 1);
  EXPECT_EQ(other.deliveries().now(), 2);
}

}  // namespace
}  // namespace InputKit
