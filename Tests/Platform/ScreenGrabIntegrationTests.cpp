/*
 * Grabs pictures from Xvfb servers started for each test and compares single pixels with what was
 * drawn there. A test starts a Screen, draws through TestPattern, TestWindow, Wallpaper or a real
 * second program, opens a ScreenGrab on the output and grabs again after each change. The changed
 * flag is checked along with the colours, because it has to follow what the picture shows and not
 * everything the server draws. Further tests cover the conversion to video planes and the cookies
 * that guard the servers.
 */
#include "Platform/Capture/Screen/ScreenGrab.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Capture/Screen/ScreenScaler.h"
#include "Support/ChildProcess.h"
#include "Support/X11/TestPattern.h"
#include "Support/X11/TestWindow.h"
#include "Support/X11/XvfbServer.h"

namespace Platform {
namespace {

using TestSupport::TestPattern;
using TestSupport::TestWindow;
using TestSupport::XvfbServer;

// The colour at (x, y) as 0xRRGGBB.
std::uint32_t colourAt(const ScreenGrab::Picture& picture, int x, int y) {
  // A pixel is four bytes, blue first, then green and red; the fourth is ignored. The bytes 60 50
  // 40 in hexadecimal read as 0x405060. Rows are stepped by bytesPerRow, which need not equal
  // width × 4.
  const std::uint8_t* pixel =
      picture.pixels + static_cast<std::size_t>(y) * picture.bytesPerRow + x * 4;
  return (static_cast<std::uint32_t>(pixel[2]) << 16) | (pixel[1] << 8) | pixel[0];
}

// A server with its first output. The output keeps its default value when the server did not start
// or lists none, so tests assert that failure() is empty before they use it.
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

  // Nothing was drawn since the last grab, so the picture has to be reported as unchanged.
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->changed);

  pattern.moveSquare(100, 100);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_EQ(colourAt(*picture, 110, 110), TestPattern::square);
  // Only what was drawn is taken anew: where the square was shows the pattern again.
  pattern.moveSquare(400, 100);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_EQ(colourAt(*picture, 110, 110), TestPattern::topLeft);
  EXPECT_EQ(colourAt(*picture, 410, 110), TestPattern::square);

  // The pointer is drawn where it is and leaves no trace where it was.
  const auto pointerAt = [&](int x, int y) {
    // The pointer is moved over a connection of its own, as another client would do it.
    xcb_connection_t* mover = xcb_connect(screen.server.display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mover)).data->root;
    xcb_warp_pointer(mover, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    // Waiting for a reply makes sure the pointer has moved: the server handles a connection's
    // requests in order, so the warp is done once this answer arrives. Without it the next grab
    // could come too early.
    std::free(xcb_get_input_focus_reply(mover, xcb_get_input_focus(mover), nullptr));
    xcb_disconnect(mover);
  };
  const auto plainAround = [](const ScreenGrab::Picture& taken, int x, int y) {
    // The box reaches 32 pixels to each side of the point. Around (160, 120) it covers x 128 to
    // 191 and y 88 to 151, all within the top left quarter and clear of the square at x 400.
    for (int row = y - 32; row < y + 32; ++row) {
      for (int column = x - 32; column < x + 32; ++column) {
        if (colourAt(taken, column, row) != TestPattern::topLeft) return false;
      }
    }
    return true;
  };
  pointerAt(160, 120);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_FALSE(plainAround(*picture, 160, 120));
  pointerAt(480, 360);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_TRUE(plainAround(*picture, 160, 120));

  // With the server gone, a grab must fail and not hand out the last picture again.
  screen.server.stop();
  EXPECT_FALSE((*grab)->grab());
}

// Whether any pixel of the picture has that colour.
bool shows(const ScreenGrab::Picture& picture, std::uint32_t colour) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (colourAt(picture, x, y) == colour) return true;
    }
  }
  return false;
}

// Another program's window: xlogo of one colour, there once the server shows it.
class OtherProgram {
 public:
  // Starts the program and returns once its window is on the screen or 20 seconds have passed;
  // shown() tells which. If the program could not be started, the loop is not entered and shown()
  // stays false.
  OtherProgram(const std::string& display, TestWindow::Place place, const std::string& colour) {
    const std::string size = std::to_string(place.width) + "x" +
                                 std::to_string(place.height) + "+" + std::to_string(place.x) +
                                 "+" + std::to_string(place.y);
    const char* authority = std::getenv("XAUTHORITY");
    // The background and the foreground have the same colour, so any pixel of the window can be
    // sampled. The child gets just these two variables; XAUTHORITY leads it to the cookie the
    // server asks for.
    pid_ = TestSupport::startChild(
        {"/usr/bin/xlogo", "-display", display, "-geometry", size, "-bg", colour, "-fg",
         colour},
        {"PATH=/usr/bin:/bin", std::string("XAUTHORITY=") + (authority ? authority : "")});
    xcb_connection_t* x = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!shown_ && pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      // The reply is null when the request fails; the loop over the children then does nothing,
      // and the next round asks again until the deadline.
      xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
      for (int i = 0; tree != nullptr && i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t child = xcb_query_tree_children(tree)[i];
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            x, xcb_get_window_attributes(x, child), nullptr);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(x, xcb_get_geometry(x, child), nullptr);
        // The window is recognised by being viewable with the left edge and width asked for, for
        // instance x 20 and width 200. A child may vanish between the two requests, hence the null
        // checks.
        shown_ = shown_ || (attributes != nullptr && geometry != nullptr &&
                            attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                            geometry->x == place.x && geometry->width == place.width);
        // Replies from xcb belong to the caller and are released with free, which accepts null.
        std::free(attributes);
        std::free(geometry);
      }
      std::free(tree);
      // Once mapped, it paints in the next moments.
      std::this_thread::sleep_for(std::chrono::milliseconds(shown_ ? 300 : 20));
    }
    xcb_disconnect(x);
  }
  ~OtherProgram() { TestSupport::endChild(pid_); }
  bool shown() const { return shown_; }

 private:
  pid_t pid_ = -1;
  bool shown_ = false;
};

// Our windows must be missing from the picture, with whatever lies under them shown in their
// place. Magenta is used for our windows alone, so one magenta pixel anywhere means that a window
// leaked in.
TEST(ScreenGrabOnXvfb, LeavesThisProgramsWindowsOut) {
  Screen screen(640, 480);
  ASSERT_EQ(screen.server.failure(), "");
  TestPattern pattern(screen.server.display(), 640, 480);
  constexpr std::uint32_t cyan = 0x00FFFF;
  constexpr std::uint32_t magenta = 0xFF00FF;
  constexpr std::uint32_t yellow = 0xFFFF00;
  OtherProgram logo(screen.server.display(), {20, 20, 200, 160}, "#00FFFF");
  ASSERT_TRUE(logo.shown());
  // Another window, below ours once ours moves over it.
  TestWindow beneath(screen.server.display(), {360, 300, 120, 100}, yellow,
                     TestWindow::Owner::otherProgram);
  TestWindow ours(screen.server.display(), {100, 100, 300, 160}, magenta,
                  TestWindow::Owner::thisProcess);
  TestWindow framed(screen.server.display(), {20, 300, 150, 120}, magenta,
                    TestWindow::Owner::thisProcessInAFrame);
  // Only its left half: the rest of its rectangle is not the window's.
  beneath.shapeTo({0, 0, 60, 100});
  ASSERT_EQ(ours.failure(), "");
  ASSERT_EQ(framed.failure(), "");
  auto grab = ScreenGrab::open(screen.server.display(), screen.output);
  ASSERT_TRUE(grab) << grab.error().sentence;

  auto picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_FALSE(shows(*picture, magenta));
  // The logo covers x 20 to 219 and y 20 to 179, ours x 100 to 399 and y 100 to 259. So (150, 150)
  // lies in both, (50, 50) only in the logo and (300, 150) only in ours.
  EXPECT_EQ(colourAt(*picture, 150, 150), cyan) << "the other program's window under ours";
  EXPECT_EQ(colourAt(*picture, 50, 50), cyan) << "the other program's window";
  EXPECT_EQ(colourAt(*picture, 300, 150), 0x000000u) << "only the root under ours";
  EXPECT_EQ(colourAt(*picture, 60, 350), 0x000000u) << "only the root under the framed one";
  EXPECT_EQ(colourAt(*picture, 600, 20), TestPattern::topRight);
  // The window starts at x 360 and its shape keeps 60 columns, up to x 419, so x 400 is still
  // inside.
  EXPECT_EQ(colourAt(*picture, 400, 350), yellow);

  // Ours moves over the other window: left out there, and what it left shows again.
  ours.moveTo(300, 280);
  // Ours now covers x 300 to 599 and y 280 to 439, and with that the whole of the other window. Of
  // the points below, x 380 is inside the window's shape, x 450 in the part cut away and x 330
  // beside the window.
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_FALSE(shows(*picture, magenta));
  EXPECT_EQ(colourAt(*picture, 150, 150), cyan);
  EXPECT_EQ(colourAt(*picture, 380, 350), yellow);
  EXPECT_EQ(colourAt(*picture, 450, 350), 0x000000u) << "outside the other window's shape";
  EXPECT_EQ(colourAt(*picture, 330, 300), 0x000000u);

  // Once the other program has painted what it was asked to, nothing changes; then drawing
  // only in our window changes nothing, drawing in a window under it does.
  bool settled = false;
  // Waits up to about two seconds for a grab without a change. A late repaint by the other program
  // would otherwise be taken for an effect of the drawing below.
  for (int tries = 0; tries < 100 && !settled; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    picture = (*grab)->grab();
    ASSERT_TRUE(picture);
    settled = !picture->changed;
  }
  EXPECT_TRUE(settled);
  ours.paint(0x123456);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->changed);
  EXPECT_FALSE(shows(*picture, 0x123456));
  // This window is still covered by ours, so on the real screen the new colour cannot be seen, but
  // the picture shows it and has to count as changed.
  beneath.paint(0x808080);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->changed);
  EXPECT_EQ(colourAt(*picture, 380, 350), 0x808080u);
}

// A desktop's wallpaper as the tools that set one tell of it: a pixmap of one colour, named in
// the root's _XROOTPMAP_ID. Its connection keeps the pixmap.
class Wallpaper {
 public:
  // The atom is created if the server does not know it yet, which is what the 0 asks for. The
  // length leaves out the terminating null. Without a reply atom_ stays XCB_ATOM_NONE.
  explicit Wallpaper(const std::string& display) : x_(xcb_connect(display.c_str(), nullptr)) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
    static constexpr char name[] = "_XROOTPMAP_ID";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, sizeof name - 1, name), nullptr);
    if (atom != nullptr) atom_ = atom->atom;
    std::free(atom);
  }
  ~Wallpaper() { xcb_disconnect(x_); }

  // A tile of 64 × 64 pixels of that colour.
  void show(std::uint32_t colour) {
    // Each call makes a new pixmap, so the property gets a new value each time. The earlier
    // pixmaps stay until the connection closes.
    const xcb_pixmap_t pixmap = xcb_generate_id(x_);
    xcb_create_pixmap(x_, screen_->root_depth, pixmap, screen_->root, 64, 64);
    const xcb_gcontext_t gc = xcb_generate_id(x_);
    xcb_create_gc(x_, gc, pixmap, XCB_GC_FOREGROUND, &colour);
    const xcb_rectangle_t all{0, 0, 64, 64};
    xcb_poly_fill_rectangle(x_, pixmap, gc, 1, &all);
    // The property holds a single 32-bit value, the pixmap's id.
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, screen_->root, atom_, XCB_ATOM_PIXMAP, 32, 1,
                        &pixmap);
    // The reply comes only after the requests above were handled, so the wallpaper is in place
    // when this returns.
    std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
  }

 private:
  xcb_connection_t* x_;
  xcb_screen_t* screen_ = nullptr;
  xcb_atom_t atom_ = XCB_ATOM_NONE;
};

TEST(ScreenGrabOnXvfb, ShowsTheWallpaperUnderOurWindows) {
  Screen screen(320, 240);
  ASSERT_EQ(screen.server.failure(), "");
  TestPattern pattern(screen.server.display(), 320, 240);
  Wallpaper wallpaper(screen.server.display());
  wallpaper.show(0x405060);
  TestWindow ours(screen.server.display(), {10, 10, 200, 100}, 0xFF00FF,
                  TestWindow::Owner::thisProcess);
  auto grab = ScreenGrab::open(screen.server.display(), screen.output);
  ASSERT_TRUE(grab) << grab.error().sentence;
  auto picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  EXPECT_EQ(colourAt(*picture, 20, 20), 0x405060u);
  // With tiles of 64 pixels, (190, 100) falls into the third tile across and the second down, so
  // one copy of the pixmap would not reach it. It is still inside our window, which ends at x 209
  // and y 109.
  EXPECT_EQ(colourAt(*picture, 190, 100), 0x405060u) << "tiled";
  EXPECT_EQ(colourAt(*picture, 300, 200), TestPattern::bottomRight);

  wallpaper.show(0x102030);
  picture = (*grab)->grab();
  ASSERT_TRUE(picture);
  // Nothing was drawn on the screen itself: the new wallpaper alone, seen where our window is left
  // out, has to count as a change.
  EXPECT_TRUE(picture->changed);
  EXPECT_EQ(colourAt(*picture, 20, 20), 0x102030u);
  EXPECT_FALSE(shows(*picture, 0xFF00FF));
}

TEST(ScreenGrabOnXvfb, RefusesWithoutAServerOrTheOutput) {
  const auto none = ScreenGrab::open(":4711", Displays::Display{});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().code, std::errc::no_such_device);
  Screen screen(320, 240);
  ASSERT_EQ(screen.server.failure(), "");
  Displays::Display elsewhere = screen.output;
  // The server runs but has no output with this id, so the same error code must come from the
  // lookup of the output.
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
  // Half the screen's size each way, so each quarter of the pattern becomes 160 × 120 pixels and
  // the points sampled below are the quarters' centres.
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
  // Luma runs from 16 to 235 and chroma from 16 to 240 around 128. Red has the luma weight 0.2126:
  // 16 + 219 × 0.2126 is about 63, and its Cr is at the top, 240. White gives 16 + 219 = 235, with
  // both chroma values at 128.
  for (const Expected& each :
       {Expected{80, 60, 63, 102, 240}, Expected{240, 60, 173, 42, 26},
        Expected{80, 180, 32, 240, 118}, Expected{240, 180, 235, 128, 128}}) {
    // The tolerance of 2 leaves room for rounding in the scaler.
    EXPECT_NEAR(luma.data[each.y * luma.bytesPerRow + each.x], each.luma, 2) << each.x << each.y;
    // The chroma plane has half the rows, and Cb and Cr alternate within a row, one pair for two
    // pixels. For (80, 60) that is row 30, with Cb at byte 80 and Cr at byte 81; clearing the
    // lowest bit of x finds the start of the pair.
    const std::uint8_t* c = chroma.data + (each.y / 2) * chroma.bytesPerRow + (each.x & ~1);
    EXPECT_NEAR(c[0], each.cb, 2) << each.x << "," << each.y;
    EXPECT_NEAR(c[1], each.cr, 2) << each.x << "," << each.y;
  }
}

// Whether the server lets in a client that shows the cookie given (none: no cookie at all).
bool letsIn(const XvfbServer& server, const std::optional<XvfbServer::Cookie>& cookie) {
  std::string name = cookie ? "MIT-MAGIC-COOKIE-1" : "";
  std::string data = cookie ? std::string(cookie->begin(), cookie->end()) : "";
  // The structure only points into the two strings, so they have to live until the connection is
  // made. With an empty name, no authorisation is offered.
  xcb_auth_info_t auth{static_cast<int>(name.size()), name.data(), static_cast<int>(data.size()),
                       data.data()};
  xcb_connection_t* x =
      xcb_connect_to_display_with_auth_info(server.display().c_str(), &auth, nullptr);
  // A refused connection does not come back as null but as an object in an error state, which
  // still has to be disconnected.
  const bool connected = xcb_connection_has_error(x) == 0;
  xcb_disconnect(x);
  return connected;
}

TEST(XvfbServer, LetsInOnlyClientsThatShowItsCookie) {
  // The variable naming the process's authority file is there from the program's start: made
  // as a server starts, it could move the environment under any thread reading it then.
  ASSERT_NE(std::getenv("XAUTHORITY"), nullptr);
  Screen screen(320, 240);
  Screen other(320, 240);
  ASSERT_EQ(screen.server.failure(), "");
  ASSERT_EQ(other.server.failure(), "");
  // If both servers had the same cookie, the case below that shows the other server's would be let
  // in.
  ASSERT_NE(screen.server.cookie(), other.server.cookie());
  XvfbServer::Cookie altered = screen.server.cookie();
  // One bit in one byte is flipped, so a server that compared only part of the cookie could be
  // caught.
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
  // Both servers run at once, so the cookie of the one started later must not have displaced that
  // of the first.
  EXPECT_TRUE(ScreenGrab::open(other.server.display(), other.output)) << "the second";
}

}  // namespace
}  // namespace Platform
