#include "Platform/Capture/Screen/ScreenGrab.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "Platform/Capture/Screen/ScreenScaler.h"
#include "Support/X11/TestPattern.h"
#include "Support/X11/XvfbServer.h"

namespace Platform {
namespace {

using TestSupport::TestPattern;
using TestSupport::XvfbServer;

// The colour at (x, y) as 0xRRGGBB.
std::uint32_t colourAt(const ScreenGrab::Picture& picture, int x, int y) {
  const std::uint8_t* pixel =
      picture.pixels + static_cast<std::size_t>(y) * picture.bytesPerRow + x * 4;
  return (static_cast<std::uint32_t>(pixel[2]) << 16) | (pixel[1] << 8) | pixel[0];
}

struct Screen {
  XvfbServer server;
  Displays::Display output;

  Screen(int width, int height) : server(width, height) {
    if (!server.failure().empty()) return;
    const auto online = Displays(server.display()).online();
    if (!online.empty()) output = online[0];
  }
};

TEST(ScreenGrabOnXvfb, TakesTheOutputsPictureAndTellsWhenItChanged) {
  Screen screen(640, 480);
  ASSERT_EQ(screen.server.failure(), "");
  TestPattern pattern(screen.server.display(), 640, 480);
  ASSERT_EQ(pattern.failure(), "");
  auto grab = ScreenGrab::open(screen.server.display(), screen.output);
  ASSERT_TRUE(grab) << grab.error().sentence;

  auto picture = (*grab)->grab();
  ASSERT_TRUE(picture) << picture.error().sentence;
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 480);
  EXPECT_TRUE(picture->changed);
  EXPECT_EQ(colourAt(*picture, 160, 120), TestPattern::topLeft);
  EXPECT_EQ(colourAt(*picture, 480, 120), TestPattern::topRight);
  EXPECT_EQ(colourAt(*picture, 160, 360), TestPattern::bottomLeft);
  EXPECT_EQ(colourAt(*picture, 480, 360), TestPattern::bottomRight);

  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->changed);

  pattern.moveSquare(100, 100);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_EQ(colourAt(*picture, 110, 110), TestPattern::square);

  screen.server.stop();
  EXPECT_FALSE((*grab)->grab());
}

TEST(ScreenGrabOnXvfb, RefusesWithoutAServerOrTheOutput) {
  const auto none = ScreenGrab::open(":4711", Displays::Display{});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().code, std::errc::no_such_device);
  Screen screen(320, 240);
  ASSERT_EQ(screen.server.failure(), "");
  Displays::Display elsewhere = screen.output;
  elsewhere.id += 1000;
  const auto missing = ScreenGrab::open(screen.server.display(), elsewhere);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, std::errc::no_such_device);
}

TEST(ScreenGrabOnXvfb, ScalesToBT709VideoRange) {
  Screen screen(640, 480);
  ASSERT_EQ(screen.server.failure(), "");
  TestPattern pattern(screen.server.display(), 640, 480);
  auto grab = ScreenGrab::open(screen.server.display(), screen.output);
  ASSERT_TRUE(grab);
  const auto picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  ScreenScaler scaler(320, 240);
  const PixelBuffer::Ref buffer = scaler.convert(*picture);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->colourTags(), ColourTags::bt709());
  const PixelPlane& luma = buffer->plane(0);
  const PixelPlane& chroma = buffer->plane(1);
  // Red, green, blue and white in BT.709 video range.
  struct Expected {
    int x, y, luma, cb, cr;
  };
  for (const Expected& each :
       {Expected{80, 60, 63, 102, 240}, Expected{240, 60, 173, 42, 26},
        Expected{80, 180, 32, 240, 118}, Expected{240, 180, 235, 128, 128}}) {
    EXPECT_NEAR(luma.data[each.y * luma.bytesPerRow + each.x], each.luma, 2) << each.x << each.y;
    const std::uint8_t* c = chroma.data + (each.y / 2) * chroma.bytesPerRow + (each.x & ~1);
    EXPECT_NEAR(c[0], each.cb, 2) << each.x << "," << each.y;
    EXPECT_NEAR(c[1], each.cr, 2) << each.x << "," << each.y;
  }
}

// Whether the server lets in a client that shows the cookie given (none: no cookie at all).
bool letsIn(const XvfbServer& server, const std::optional<XvfbServer::Cookie>& cookie) {
  std::string name = cookie ? "MIT-MAGIC-COOKIE-1" : "";
  std::string data = cookie ? std::string(cookie->begin(), cookie->end()) : "";
  xcb_auth_info_t auth{static_cast<int>(name.size()), name.data(), static_cast<int>(data.size()),
                       data.data()};
  xcb_connection_t* x =
      xcb_connect_to_display_with_auth_info(server.display().c_str(), &auth, nullptr);
  const bool connected = xcb_connection_has_error(x) == 0;
  xcb_disconnect(x);
  return connected;
}

TEST(XvfbServer, LetsInOnlyClientsThatShowItsCookie) {
  Screen screen(320, 240);
  Screen other(320, 240);
  ASSERT_EQ(screen.server.failure(), "");
  ASSERT_EQ(other.server.failure(), "");
  ASSERT_NE(screen.server.cookie(), other.server.cookie());
  XvfbServer::Cookie altered = screen.server.cookie();
  altered[7] ^= 1;
  struct Case {
    std::string name;
    std::optional<XvfbServer::Cookie> cookie;
    bool letIn;
  };
  for (const Case& c : {Case{"no cookie", std::nullopt, false}, Case{"one bit off", altered, false},
                        Case{"the other server's", other.server.cookie(), false},
                        Case{"its own", screen.server.cookie(), true}}) {
    EXPECT_EQ(letsIn(screen.server, c.cookie), c.letIn) << c.name;
  }
  // The process's own clients find each server's cookie themselves.
  EXPECT_TRUE(ScreenGrab::open(screen.server.display(), screen.output)) << "the first";
  EXPECT_TRUE(ScreenGrab::open(other.server.display(), other.output)) << "the second";
}

}  // namespace
}  // namespace Platform
