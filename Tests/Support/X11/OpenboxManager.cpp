/*
 * Starts openbox as a child process with an environment built from scratch, then polls the display
 * until a window manager shows on the root window. Each poll opens a connection of its own and
 * drops it again, so nothing is carried from one try to the next. Failing to start and failing to
 * announce itself both end up as text in failure_, and in the second case the child is kept until
 * the destructor.
 */
#include "Support/X11/OpenboxManager.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/Eventually.h"

namespace TestSupport {

namespace {

// Whether a window manager has announced itself on the display's first root window, as the
// window-manager specification asks: _NET_SUPPORTING_WM_CHECK names a window of its own.
bool announcedWindowManager(const std::string& display) {
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(
      xcb_connect(display.c_str(), nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(x.get()) != 0) return false;
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for the atom only if it already exists, so a poll does not create the name itself;
  // until some client has interned it the reply is XCB_ATOM_NONE.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(x.get(), xcb_intern_atom(x.get(), 1, sizeof name - 1, name), nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> check(
      xcb_get_property_reply(
          x.get(), xcb_get_property(x.get(), 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
      &std::free);
  // One window id is 32 bits, so a property that is set gives 4 bytes, and one that is absent or
  // of another type gives 0.
  return check && xcb_get_property_value_length(check.get()) == 4;
}

}  // namespace

OpenboxManager::OpenboxManager(const std::string& display) {
  const char* authority = std::getenv("XAUTHORITY");
  const std::string home = folder_.path().string();
  // The child gets these variables alone, so the settings of the user running the tests are not
  // found through HOME or the XDG folders.
  std::vector<std::string> environment{"PATH=/usr/bin:/bin",
                                       "DISPLAY=" + display,
                                       "HOME=" + home,
                                       "XDG_CONFIG_HOME=" + home + "/config",
                                       "XDG_CACHE_HOME=" + home + "/cache",
                                       "XDG_DATA_HOME=" + home + "/data"};
  if (authority != nullptr) environment.push_back(std::string("XAUTHORITY=") + authority);
  pid_ = startChild({"/usr/bin/openbox", "--sm-disable"}, std::move(environment));
  if (pid_ < 0) {
    failure_ = std::string("cannot start openbox: ") + std::strerror(errno);
    return;
  }
  if (!eventually([&] { return announcedWindowManager(display); })) {
    failure_ = "openbox did not manage " + display + " within 20 s";
  }
}

OpenboxManager::~OpenboxManager() { endChild(pid_); }

}  // namespace TestSupport
