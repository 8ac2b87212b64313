#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Capture/Screen/Displays.h"

namespace Platform {

// Takes the picture of one output of an X server through shared memory (MIT-SHM), with the
// pointer drawn in, and tells whether anything changed since the last picture (DAMAGE). An X11
// root picture shows every window, this program's own included. One thread at a time.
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
  // not there, with std::errc::not_supported when the server cannot share pictures with us.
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

  bool outputUnchanged();
  void drawPointer(Picture& picture);

  std::unique_ptr<Connection> x_;
};

}  // namespace Platform
