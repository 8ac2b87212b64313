#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/PipeWire/PipeWireDaemon.h"
#include "Support/TemporaryFolder.h"

namespace TestSupport {

// A Wayland desktop of one test's own without a screen: sway on its headless backend, drawing
// with pixman one output "HEADLESS-1" of the given size, a PipeWire daemon with WirePlumber, and
// the desktop portal with its wlroots backend, whose chooser takes that output without asking,
// all on a private session bus; swaybg shows a picture on the output. Everything lives in a
// temporary folder and ends, by pid, when the desktop is destroyed (or the test process dies).
// sway refuses to run as root, so a test run as root runs it as the user "nobody".
// Writes a PNG of that size in the four colours of the X11 test pattern (`TestPattern`), one a
// quarter; empty when written, otherwise why not.
std::string writeQuadrants(const std::filesystem::path& file, int width, int height);

class HeadlessDesktop {
 public:
  HeadlessDesktop(int width, int height, const std::filesystem::path& picture);
  ~HeadlessDesktop();
  HeadlessDesktop(const HeadlessDesktop&) = delete;
  HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

  // Why it could not start; empty once every part runs.
  const std::string& failure() const { return failure_; }
  const std::string& busAddress() const { return bus_.address(); }
  // The compositor's socket, as a client passes it for WAYLAND_DISPLAY.
  std::string waylandDisplay() const { return socket_.string(); }

  const PipeWireDaemon& pipeWire() const { return *pipeWire_; }

  // Whether xdg-desktop-portal-wlr refused to cast for want of DMA-BUF buffers, which a
  // compositor drawing without a GPU cannot give (xdg-desktop-portal-wlr 0.7 needs them from
  // any compositor whose screencopy is of version 3).
  bool castNeedsAGPU() const;

  // Turns the output off, or on again, as unplugging and plugging a monitor back would.
  void setOutput(bool on) const;

 private:
  void start(int width, int height, const std::filesystem::path& picture);
  pid_t run(std::vector<std::string> arguments, const std::string& log, bool asUser = false);
  std::vector<std::string> environment() const;
  bool waitForName(const std::string& name) const;

  TemporaryFolder folder_;
  PrivateBusDaemon bus_;
  std::filesystem::path runtime_;
  std::filesystem::path socket_;
  std::string failure_;
  std::optional<PipeWireDaemon> pipeWire_;
  std::vector<pid_t> children_;  // in the order they started
};

}  // namespace TestSupport
