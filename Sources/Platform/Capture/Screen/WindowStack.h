#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace Platform {

// The top-level windows of one X screen, bottom to top, told apart into this process's own (a
// window that carries this process's id in _NET_WM_PID, or holds one that does, as a window
// manager's frame holds its client) and the others that overlap ours within an area. The others
// that overlap ours are redirected (Composite, automatically: the screen shows them as before)
// so that their whole picture is kept even where ours cover them, and watched for drawing
// (DAMAGE) while they overlap. One thread at a time.
class WindowStack {
 public:
  struct Window {
    xcb_window_t id = XCB_NONE;
    xcb_visualid_t visual = 0;
    xcb_rectangle_t frame{};  // border included, in screen coordinates
    std::uint16_t border = 0;
  };

  // Asks the root to tell of changes to its windows and its properties.
  WindowStack(xcb_connection_t* x, xcb_window_t root);
  WindowStack(const WindowStack&) = delete;
  WindowStack& operator=(const WindowStack&) = delete;

  // Asks the server for the stack anew, for the output's `area` in screen coordinates; needed
  // first and after every event `restacks` tells.
  void refresh(const xcb_rectangle_t& area);
  // Whether an event (its response type, sent bit cleared) tells of a top-level window made,
  // ended, mapped, unmapped, moved, resized or restacked.
  static bool restacks(std::uint8_t type);

  // The parts of the area our windows cover, in screen coordinates.
  const std::vector<xcb_rectangle_t>& ours() const { return ours_; }
  // The other windows that overlap ours within the area, bottom to top.
  const std::vector<Window>& overlapping() const { return overlapping_; }
  // Whether a damage object is one this stack watches an overlapping window with.
  bool watches(xcb_damage_damage_t damage) const;

 private:
  struct Known {
    xcb_window_t id;
    bool ours;
  };
  struct Watched {
    xcb_window_t id;
    xcb_damage_damage_t damage;
  };

  bool isOurs(xcb_window_t window);
  bool carriesOurProcess(xcb_window_t window, int depth);
  void watchOverlapping();

  xcb_connection_t* x_;
  xcb_window_t root_;
  xcb_atom_t processAtom_ = XCB_ATOM_NONE;
  std::uint32_t process_;
  // Kept across refreshes so that a refresh allocates only when the stack grows.
  std::vector<xcb_get_window_attributes_cookie_t> attributes_;
  std::vector<xcb_get_geometry_cookie_t> geometries_;
  std::vector<Known> known_;
  std::vector<Watched> watched_;
  std::vector<xcb_rectangle_t> ours_;
  std::vector<Window> mapped_;
  std::vector<Window> overlapping_;
};

}  // namespace Platform
