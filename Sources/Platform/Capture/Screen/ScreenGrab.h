#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Capture/Screen/Displays.h"

struct xcb_xfixes_get_cursor_image_reply_t;

namespace Platform {

// Takes the picture of one output of an X server through shared memory (MIT-SHM), with the
// pointer drawn in and without this program's own windows, and tells whether anything changed
// since the last picture. The picture is kept: only what was drawn since (DAMAGE) is copied into
// it, so an unchanged screen costs next to nothing. Where our windows are, it shows what the
// other windows under and over them show, from their own pictures (Composite), over the
// wallpaper the desktop tells of (_XROOTPMAP_ID), else over black.
// One thread at a time.
class ScreenGrab {
 public:
  // Pixels in memory order blue, green, red, unused: one row after another.
  struct Picture {
    const std::uint8_t* pixels = nullptr;
    std::size_t bytesPerRow = 0;
    int width = 0;
    int height = 0;
    bool changed = false;  // something was drawn, or the pointer moved, since the last grab
  };

  // Connects to the display (":1"; empty for $DISPLAY) and readies a grab of the output's
  // area. Fails with std::errc::no_such_device when there is no server to ask or the output is
  // not there, with std::errc::not_supported when the server cannot share pictures with us or
  // cannot leave our windows out (no DAMAGE, XFixes, Composite or RENDER).
  static Expected<std::unique_ptr<ScreenGrab>> open(const std::string& display,
                                                    const Displays::Display& output);
  ~ScreenGrab();
  ScreenGrab(const ScreenGrab&) = delete;
  ScreenGrab& operator=(const ScreenGrab&) = delete;

  // The output's picture now; valid until the next grab. Fails when the connection was lost or
  // the output was turned off or resized.
  Expected<Picture> grab();

 private:
  struct Connection;
  explicit ScreenGrab(std::unique_ptr<Connection> connection);

  // What the events since the last grab told.
  struct Changes {
    bool drawn = false;      // on the root
    bool beneath = false;    // in a window that overlaps ours
    bool restacked = false;  // a top-level window was made, ended, mapped, moved …
    bool outputs = false;    // RandR's outputs changed
    bool wallpaper = false;  // the desktop told of another wallpaper
  };

  bool outputUnchanged();
  Changes takeEvents();
  void takeWallpaper();
  // Puts together, within the region `work`, what the other windows show over black.
  void composeUnderOurs(std::int16_t left, std::int16_t top);
  void drawPointer(Picture& picture, const xcb_xfixes_get_cursor_image_reply_t& cursor);

  std::unique_ptr<Connection> x_;
};

}  // namespace Platform
