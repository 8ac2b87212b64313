/*
 * Makes a coloured window, optionally as a child inside a frame of the same size, and changes it
 * on request. window_ is what is moved and shaped, client_ is what is painted and carries the
 * process id; without a frame they are the same window. Each public change ends in finish, which
 * waits for the server, and does nothing once failure_ is set.
 */
#include "Support/X11/TestWindow.h"

#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace TestSupport {

TestWindow::TestWindow(const std::string& display, Place place, std::uint32_t colour,
                       Owner owner) {
  x_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(x_) != 0) {
    failure_ = "cannot connect to " + display;
    return;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
  const auto make = [&](xcb_window_t parent, int x, int y) {
    const xcb_window_t window = xcb_generate_id(x_);
    // The values must follow the order of the mask's bits: the background pixel first, then
    // override-redirect, whose 1 tells a window manager to leave the window alone.
    const std::uint32_t values[] = {colour, 1};
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, window, parent, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(place.width),
                      static_cast<std::uint16_t>(place.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    return window;
  };
  window_ = make(screen->root, place.x, place.y);
  client_ = window_;
  if (owner == Owner::thisProcessInAFrame) {
    client_ = make(window_, 0, 0);
    // A mapped child stays unseen until its parent is mapped, so frame and client appear together
    // at the end.
    xcb_map_window(x_, client_);
  }
  if (owner != Owner::otherProgram) {
    static constexpr char name[] = "_NET_WM_PID";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom) {
      failure_ = "no _NET_WM_PID atom";
      return;
    }
    const auto process = static_cast<std::uint32_t>(getpid());
    // The id goes on client_ only, so with a frame a reader has to look below the top-level window
    // to find it.
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, client_, atom->atom, XCB_ATOM_CARDINAL, 32, 1,
                        &process);
  }
  xcb_map_window(x_, window_);
  finish();
}

TestWindow::~TestWindow() {
  if (x_ != nullptr) xcb_disconnect(x_);
}

void TestWindow::moveTo(int x, int y) {
  if (!failure_.empty()) return;
  // A negative position survives the cast: -10 becomes 4294967286, whose low 16 bits the server
  // reads as -10 again.
  const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
  xcb_configure_window(x_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  finish();
}

void TestWindow::shapeTo(Place part) {
  if (!failure_.empty()) return;
  const xcb_rectangle_t rectangle{
      static_cast<std::int16_t>(part.x), static_cast<std::int16_t>(part.y),
      static_cast<std::uint16_t>(part.width), static_cast<std::uint16_t>(part.height)};
  xcb_shape_rectangles(x_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                       window_, 0, 0, 1, &rectangle);
  finish();
}

void TestWindow::paint(std::uint32_t colour) {
  if (!failure_.empty()) return;
  // A new background does not repaint what is already shown; the clear does, and its zero width
  // and height mean as far as the window's far edges.
  xcb_change_window_attributes(x_, client_, XCB_CW_BACK_PIXEL, &colour);
  xcb_clear_area(x_, 0, client_, 0, 0, 0, 0);
  finish();
}

void TestWindow::finish() {
  // A round trip: every request before it has been carried out.
  std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
}

}  // namespace TestSupport
