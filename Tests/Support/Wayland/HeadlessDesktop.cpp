/*
 * Builds a Wayland desktop without a screen: sway, PipeWire, a wallpaper and the screen-sharing
 * portals, joined by a private session bus. start() brings them up in order of need, waiting for
 * the compositor's socket and for each portal's bus name before it goes on. It stops at the first
 * such failure and leaves the reason in failure_. What environment() returns grows as start()
 * proceeds, so a program's place in that order decides which services it is told about.
 */
#include "Support/Wayland/HeadlessDesktop.h"

#include <cairo.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <fstream>
#include <functional>

#include "Support/ChildProcess.h"
#include "Support/Eventually.h"
#include "Support/X11/TestPattern.h"

namespace TestSupport {

namespace {

// The user a compositor that will not run as root runs as.
struct User {
  // These ids stand when the system has no entry for "nobody".
  uid_t uid = 65534;
  gid_t gid = 65534;
};

User nobody() {
  const passwd* entry = getpwnam("nobody");
  return entry == nullptr ? User{} : User{entry->pw_uid, entry->pw_gid};
}

}  // namespace

// Gives an empty string on success, otherwise cairo's message. Sizes are rounded up so that odd
// dimensions leave no gap: at width 5 the right quarters start at 2 and are 3 wide, painting over
// the left ones' third column.
std::string writeQuadrants(const std::filesystem::path& file, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cairo = cairo_create(surface);
  const struct {
    std::uint32_t colour;
    int x, y;
  } quarters[] = {{TestPattern::topLeft, 0, 0},
                  {TestPattern::topRight, width / 2, 0},
                  {TestPattern::bottomLeft, 0, height / 2},
                  {TestPattern::bottomRight, width / 2, height / 2}};
  for (const auto& quarter : quarters) {
    // Each colour is 0xRRGGBB, and cairo wants fractions: 0xFF8000 becomes 1.0, about 0.5 and 0.
    cairo_set_source_rgb(cairo, ((quarter.colour >> 16) & 0xFF) / 255.0,
                         ((quarter.colour >> 8) & 0xFF) / 255.0, (quarter.colour & 0xFF) / 255.0);
    cairo_rectangle(cairo, quarter.x, quarter.y, width - width / 2, height - height / 2);
    cairo_fill(cairo);
  }
  cairo_destroy(cairo);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  // chmod is not subject to the umask, so other users can read the picture whatever that is.
  chmod(file.c_str(), 0644);
  return {};
}

HeadlessDesktop::HeadlessDesktop(int width, int height, const std::filesystem::path& picture) {
  if (!bus_.failure().empty()) {
    failure_ = bus_.failure();
    return;
  }
  start(width, height, picture);
}

HeadlessDesktop::~HeadlessDesktop() {
  // Last started, first ended: the portals and the wallpaper go before the compositor they depend
  // on.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) endChild(*child);
}

// sway is started while pipeWire_ and socket_ are still empty, so it gets neither of the last two
// variables; the programs started after it get both. The pixman renderer draws on the CPU, so no
// graphics card is needed.
std::vector<std::string> HeadlessDesktop::environment() const {
  std::vector<std::string> variables{
      "PATH=/usr/bin:/bin",
      "HOME=" + folder_.path().string(),
      "XDG_RUNTIME_DIR=" + runtime_.string(),
      "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
      "XDG_DATA_HOME=" + (folder_ / "data").string(),
      "XDG_CURRENT_DESKTOP=sway",
      "XDG_SESSION_TYPE=wayland",
      "DBUS_SESSION_BUS_ADDRESS=" + bus_.address(),
      "WLR_BACKENDS=headless",
      "WLR_LIBINPUT_NO_DEVICES=1",
      "WLR_RENDERER=pixman",
  };
  if (pipeWire_) variables.push_back("PIPEWIRE_REMOTE=" + pipeWire_->socket().string());
  // The bare name is enough, since clients look it up in XDG_RUNTIME_DIR.
  if (!socket_.empty()) variables.push_back("WAYLAND_DISPLAY=" + socket_.filename().string());
  return variables;
}

// Starts a program with its output in a log in the folder and remembers it for the destructor. The
// user is looked up before the child exists, and the log is opened before the child gives up root,
// as the folder belongs to root then.
pid_t HeadlessDesktop::run(std::vector<std::string> arguments, const std::string& log,
                           bool asUser) {
  const std::string logFile = (folder_ / log).string();
  const bool root = geteuid() == 0;
  const User user = nobody();
  const pid_t pid = startChild(std::move(arguments), environment(), [&] {
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    if (asUser && root) {
      // The user id must go last: once it has changed, the process may no longer change its
      // groups. If a step fails, the child exits rather than run the program as root.
      if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) {
        _exit(126);
      }
    }
  });
  if (pid > 0) children_.push_back(pid);
  return pid;
}

// Asks the bus repeatedly over a connection of its own whether the name has an owner. A failed
// call counts as "not yet" and is tried again until eventually() gives up.
bool HeadlessDesktop::waitForName(const std::string& name) const {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return false;
  bool owned = false;
  // Being a bus client makes sd-bus send the opening Hello, without which the bus daemon accepts
  // no other call.
  if (sd_bus_set_address(bus, bus_.address().c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 &&
      sd_bus_start(bus) >= 0) {
    owned = eventually([&] {
      sd_bus_message* reply = nullptr;
      int has = 0;
      if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s",
                             name.c_str()) >= 0) {
        sd_bus_message_read(reply, "b", &has);
      }
      sd_bus_message_unref(reply);
      return has != 0;
    });
  }
  sd_bus_flush_close_unref(bus);
  return owned;
}

void HeadlessDesktop::start(int width, int height, const std::filesystem::path& picture) {
  const User user = nobody();
  const bool root = geteuid() == 0;
  runtime_ = folder_ / "runtime";
  std::filesystem::create_directories(runtime_);
  std::filesystem::create_directories(folder_ / "config" / "xdg-desktop-portal-wlr");
  chmod(runtime_.c_str(), 0700);
  if (root) {
    // The compositor's user must reach its runtime folder and configuration.
    chmod(folder_.path().c_str(), 0711);
    if (chown(runtime_.c_str(), user.uid, user.gid) != 0) {
      failure_ = "cannot hand the runtime folder to the compositor's user";
      return;
    }
  }
  const std::filesystem::path sway = folder_ / "sway.conf";
  std::ofstream(sway) << "xwayland disable\n"
                      << "output HEADLESS-1 mode --custom " << width << "x" << height << "\n";
  chmod(sway.c_str(), 0644);
  // With no chooser the portal shares the named output without asking anyone; the name must match
  // the one in sway's configuration.
  std::ofstream(folder_ / "config" / "xdg-desktop-portal-wlr" / "config")
      << "[screencast]\nchooser_type=none\noutput_name=HEADLESS-1\nmax_fps=30\n";

  if (run({"/usr/bin/sway", "-c", sway.string()}, "sway.log", true) <= 0) {
    failure_ = "sway could not be started";
    return;
  }
  const bool up = eventually([&] {
    for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
      const std::string name = entry.path().filename().string();
      // A lock file such as wayland-1.lock lies beside the socket wayland-1 and must not be taken
      // for it.
      if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos) {
        socket_ = entry.path();
        return true;
      }
    }
    return false;
  });
  if (!up) {
    failure_ = "sway did not start (see " + (folder_ / "sway.log").string() + ")";
    return;
  }
  // Must come before the programs below, which learn of PipeWire through environment().
  pipeWire_.emplace(bus_.address());
  if (!pipeWire_->failure().empty()) {
    failure_ = pipeWire_->failure();
    return;
  }
  run({"/usr/bin/swaybg", "-o", "*", "-i", picture.string(), "-m", "stretch"}, "swaybg.log");
  run({"/usr/libexec/xdg-desktop-portal-wlr", "-l", "DEBUG", "-c",
       (folder_ / "config" / "xdg-desktop-portal-wlr" / "config").string()},
      "portal-wlr.log");
  // The frontend hands screen casts to this backend, so the backend must be on the bus first.
  if (!waitForName("org.freedesktop.impl.portal.desktop.wlr")) {
    failure_ = "xdg-desktop-portal-wlr did not start";
    return;
  }
  run({"/usr/libexec/xdg-desktop-portal"}, "portal.log");
  if (!waitForName("org.freedesktop.portal.Desktop")) {
    failure_ = "xdg-desktop-portal did not start";
  }
}

// Looks for the message in the log that start() had the wlr portal write; a missing log gives
// false.
bool HeadlessDesktop::castNeedsAGPU() const {
  std::ifstream log(folder_ / "portal-wlr.log");
  for (std::string line; std::getline(log, line);) {
    if (line.find("unable to receive a valid format from wlr_screencopy") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Finds sway's control socket by its prefix and passes it explicitly, as environment() does not
// carry it. The child is waited for here, so it is not added to children_, and swaymsg has ended
// when this returns.
void HeadlessDesktop::setOutput(bool on) const {
  std::filesystem::path ipc;
  for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
    if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) ipc = entry.path();
  }
  const pid_t pid = startChild(
      {"/usr/bin/swaymsg", "-s", ipc.string(), "output", "HEADLESS-1", on ? "enable" : "disable"},
      environment(), [] {
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
      });
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
}

}  // namespace TestSupport
