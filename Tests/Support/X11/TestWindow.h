#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace TestSupport {

// A top-level window of one colour on an X server, made over a connection of its own and
// mapped at once (there is no window manager).
class TestWindow {
 public:
  struct Place {
    int x, y, width, height;
  };
  enum class Owner {
    otherProgram,  // no process id of ours
    thisProcess,   // this process's id in _NET_WM_PID, as a toolkit marks its windows
    thisProcessInAFrame,  // such a window held by a frame without one, as a window manager does
  };

  TestWindow(const std::string& display, Place place, std::uint32_t colour, Owner owner);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  const std::string& failure() const { return failure_; }

  // Each returns once the server has carried it out.
  void moveTo(int x, int y);
  void shapeTo(Place part);  // the window is only this part of it (SHAPE), in its coordinates
  void paint(std::uint32_t colour);  // 0xRRGGBB, the whole window

 private:
  void finish();

  xcb_connection_t* x_ = nullptr;
  std::uint32_t window_ = 0;  // the top-level one
  std::uint32_t client_ = 0;  // the one painted
  std::string failure_;
};

}  // namespace TestSupport
