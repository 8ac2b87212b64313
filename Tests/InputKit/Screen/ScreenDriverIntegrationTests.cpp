/*
 * Runs the screen driver against a private Xvfb server and compares the pictures it delivers with
 * a drawn test pattern. A test starts the server, draws the pattern, opens the driver with a sink
 * and then waits on that sink, because pictures arrive while the test thread goes on. A new
 * picture comes when the screen changes, so the tests move a square to get another one. The
 * sampled colours, sizes, stamps and problem sentences are then checked, and the size rule is
 * tested last without any server.
 */
#include "InputKit/Adapters/Screen/ScreenDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "InputKit/Camera/CaptureSink.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Support/X11/TestPattern.h"
#include "Support/X11/XvfbServer.h"

namespace InputKit {
namespace {

using InputKitTests::CaptureSink;
using TestSupport::TestPattern;
using TestSupport::XvfbServer;

// The driver is opened with this key, and the received pictures must carry the same one.
const StreamBase::InputKey key{StreamBase::SourceID{"screen"}, 0};

// The server is declared before the config because the constructor asks the running server for its
// displays. If none is listed the config stays at its default, so tests check the server's failure
// text before using it.
struct Screen {
  XvfbServer server;
  ScreenConfig config;

  Screen(int width, int height) : server(width, height) {
    const auto online = Platform::Displays(server.display()).online();
    if (!online.empty()) config = {online[0].uuid, "Presentation screen"};
  }
};

struct YCbCr {
  int y, cb, cr;
};

// Reads one pixel from a luma plane and a half-size chroma plane with Cb and Cr interleaved. Two
// by two pixels share one pair: pixel (433, 271) takes chroma row 135 and bytes 432 and 433, as
// clearing the lowest bit of x gives the pair's first byte. Rows are stepped by bytesPerRow, which
// may be larger than the width.
YCbCr at(const Platform::PixelBuffer& buffer, std::int64_t x, std::int64_t y) {
  const Platform::PixelPlane& luma = buffer.plane(0);
  const Platform::PixelPlane& chroma = buffer.plane(1);
  const std::uint8_t* c =
      chroma.data + static_cast<std::size_t>(y / 2) * chroma.bytesPerRow + (x & ~1);
  return {luma.data[static_cast<std::size_t>(y) * luma.bytesPerRow + x], c[0], c[1]};
}

// The position is a fraction of the picture, so the same points serve different capture sizes:
// 0.25 of 1728 is column 432. Fractions must stay below 1, or the read falls outside the planes.
void expectColour(const Platform::PixelBuffer& buffer, double fx, double fy, YCbCr expected,
                  const char* name) {
  const YCbCr got = at(buffer, static_cast<std::int64_t>(fx * buffer.width()),
                       static_cast<std::int64_t>(fy * buffer.height()));
  EXPECT_NEAR(got.y, expected.y, 2) << name;
  EXPECT_NEAR(got.cb, expected.cb, 2) << name;
  EXPECT_NEAR(got.cr, expected.cr, 2) << name;
}

TEST(ScreenDriverOnXvfb, CapturesSizedForTheCanvasWithRisingStampsUntilClosed) {
  struct Case {
    int width, height;
    ScreenDriver::Size captured;
  };
  // The picture is fitted into 1920 x 1080 with its shape kept, upwards as well as downwards. 1440
  // x 900 grows by 1080 / 900 = 1.2 to 1728 x 1080, and 2560 x 1440 shrinks by 0.75.
  for (const Case& each : {Case{1440, 900, {1728, 1080}}, Case{2560, 1440, {1920, 1080}}}) {
    Screen screen(each.width, each.height);
    ASSERT_EQ(screen.server.failure(), "");
    TestPattern pattern(screen.server.display(), each.width, each.height);
    ASSERT_EQ(pattern.failure(), "");
    ScreenDriver driver(screen.config, StreamBase::CanvasSize::hd, screen.server.display());
    auto sink = std::make_shared<CaptureSink>();
    ASSERT_EQ(driver.open(key, sink), std::nullopt);
    ASSERT_TRUE(sink->waitFor(1));
    // Without a change no second picture would come. Waiting after each move also keeps two moves
    // from ending up in one picture.
    pattern.moveSquare(10, 10);
    ASSERT_TRUE(sink->waitFor(2));
    pattern.moveSquare(200, 10);
    ASSERT_TRUE(sink->waitFor(3));
    driver.close();
    // Taken after close, so it is the final number that the check at the end of the round compares
    // with.
    const std::size_t sent = sink->count();
    // Deliveries also count ticks that sent no picture, so they may exceed the pictures but not
    // fall short of them.
    EXPECT_GE(driver.deliveries().now(), static_cast<std::int64_t>(sent));

    const auto received = sink->received();
    for (std::size_t i = 0; i < received.size(); ++i) {
      const auto& frame = received[i].frame;
      EXPECT_EQ((ScreenDriver::Size{frame.width(), frame.height()}), each.captured);
      EXPECT_EQ(frame.pixels->colourTags(), Platform::ColourTags::bt709());
      EXPECT_EQ(received[i].key, key);
      if (i > 0) {
        EXPECT_GT(frame.time, received[i - 1].frame.time);
      }
    }
    const Platform::PixelBuffer& first = *received[0].frame.pixels;
    // Expected values are video-range BT.709. For full red, luma is 16 + 219 x 0.2126, about 63,
    // and Cr is at its maximum of 240; white is 235 with neutral chroma of 128.
    expectColour(first, 0.25, 0.25, {63, 102, 240}, "red, top left");
    expectColour(first, 0.75, 0.25, {173, 42, 26}, "green, top right");
    expectColour(first, 0.25, 0.75, {32, 240, 118}, "blue, bottom left");
    expectColour(first, 0.75, 0.75, {235, 128, 128}, "white, bottom right");

    // Nothing comes after close, however long.
    pattern.moveSquare(300, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(sink->count(), sent);
  }
}

TEST(ScreenDriverOnXvfb, AnUnchangedScreenCountsItsTicksAndSendsNothing) {
  Screen screen(640, 480);
  ASSERT_EQ(screen.server.failure(), "");
  TestPattern pattern(screen.server.display(), 640, 480);
  ScreenDriver driver(screen.config, StreamBase::CanvasSize::hd, screen.server.display());
  auto sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(driver.open(key, sink), std::nullopt);
  ASSERT_TRUE(sink->waitFor(1));
  // A third of a second at thirty a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(340));
  EXPECT_EQ(sink->count(), 1u);
  // About ten ticks fit into 340 ms; asking for five leaves room for a slow machine.
  EXPECT_GE(driver.deliveries().now(), 5);
  driver.close();
}

TEST(ScreenDriverOnXvfb, SaysWhenTheScreenStoppedOrIsNotConnected) {
  auto screen = std::make_unique<Screen>(640, 480);
  ASSERT_EQ(screen->server.failure(), "");
  // Copied while the server runs, because the name is used again after the server has stopped.
  const std::string display = screen->server.display();
  ScreenDriver driver(screen->config, StreamBase::CanvasSize::hd, display);
  auto sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(driver.open(key, sink), std::nullopt);
  ASSERT_TRUE(sink->waitFor(1));
  EXPECT_EQ(driver.problem(), std::nullopt);
  screen->server.stop();
  // Losing the server is noticed some time later, so the problem is polled for up to 200 x 10 ms,
  // or two seconds.
  for (int waited = 0; !driver.problem() && waited < 200; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(driver.problem(), "Presentation screen stopped being shown.");
  driver.close();
  EXPECT_EQ(driver.problem(), "Presentation screen stopped being shown.");
  // A failed open returns its own sentence and leaves the earlier problem in place, as the next
  // check shows.
  EXPECT_EQ(driver.open(key, sink), "Presentation screen is not connected.");
  EXPECT_EQ(driver.problem(), "Presentation screen stopped being shown.");

  ScreenDriver unplugged({"0F00BA44-0000-0000-0000-000000000000", "Side screen"},
                         StreamBase::CanvasSize::hd, display);
  EXPECT_EQ(unplugged.open(key, sink), "Side screen is not connected.");
}

TEST(ScreenDriver, CaptureSidesAreEvenAndAtLeastTwo) {
  const StreamBase::CanvasSize hd = StreamBase::CanvasSize::hd;
  struct Case {
    std::int64_t width, height;
    ScreenDriver::Size captured;
  };
  // Sides are fitted, made even and kept at two or more. 3000 x 1 scales by 0.64 to a height below
  // one, which is raised to 2; 1919 x 1080 already fits, and its odd width drops to 1918.
  for (const Case& each : {Case{1440, 900, {1728, 1080}}, Case{2560, 1440, {1920, 1080}},
                           Case{1024, 768, {1440, 1080}}, Case{3000, 1, {1920, 2}},
                           Case{1, 5000, {2, 1080}}, Case{1919, 1080, {1918, 1080}}}) {
    EXPECT_EQ(ScreenDriver::captureSize(each.width, each.height, hd), each.captured)
        << each.width << " x " << each.height;
  }
}

}  // namespace
}  // namespace InputKit
