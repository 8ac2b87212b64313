#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

// An X server of one test's own (Xvfb, with RandR), on the first free display number, which it
// picks and reports itself. Started when made (`failure` says why not), ended when destroyed;
// it also ends should the test process die first. It listens on its local socket only and takes
// only clients that show its cookie (MIT-MAGIC-COOKIE-1, made for it and kept in a folder of its
// own); the test process's clients find the cookie through XAUTHORITY, which the first server
// points at an authority file of the process that lists every running server.
class XvfbServer {
 public:
  using Cookie = std::array<std::uint8_t, 16>;

  // `screens` X screens of that size, each with its own root and RandR output.
  explicit XvfbServer(int width = 1920, int height = 1080, int screens = 1);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // What a client passes as the display, ":N".
  const std::string& display() const { return display_; }
  // Why it could not start; empty once it runs.
  const std::string& failure() const { return failure_; }
  // The 16 bytes a client shows to be let in.
  const Cookie& cookie() const { return cookie_; }
  // The server's process, for a benchmark that counts its processor time.
  pid_t pid() const { return pid_; }

  // Gives the RandR output of that name on that X screen (Xvfb's one is "screen") an EDID
  // property, as a monitor's driver would; empty when it was set, otherwise why not.
  std::string setEDID(const std::string& output, const std::vector<std::uint8_t>& edid,
                      int screen = 0) const;

  // Ends the server now, as a crash would; its clients lose their connection.
  void stop();

 private:
  TemporaryFolder folder_;
  Cookie cookie_{};
  std::string display_;
  std::string failure_;
  pid_t pid_ = -1;
};

}  // namespace TestSupport
