/*
 * Starts pipewire and then wireplumber as child processes with one environment, holding the second
 * back until the daemon's socket accepts a connection. A failed step sets failure_ and leaves the
 * constructor early; children already started stay listed for the destructor to end.
 */
#include "Support/PipeWire/PipeWireDaemon.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "Support/ChildProcess.h"
#include "Support/Eventually.h"

namespace TestSupport {

PipeWireDaemon::PipeWireDaemon(const std::string& sessionBus) : runtime_(folder_ / "runtime") {
  std::filesystem::create_directories(runtime_);
  chmod(runtime_.c_str(), 0700);
  // The home, runtime, configuration and state folders all lie under the temporary folder, which
  // keeps both programs away from the user's own session and settings.
  const std::vector<std::string> environment{
      "PATH=/usr/bin:/bin",
      "HOME=" + folder_.path().string(),
      "XDG_RUNTIME_DIR=" + runtime_.string(),
      "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
      "XDG_STATE_HOME=" + (folder_ / "state").string(),
      "DBUS_SESSION_BUS_ADDRESS=" + sessionBus,
  };
  for (const char* program : {"/usr/bin/pipewire", "/usr/bin/wireplumber"}) {
    const std::string log =
        (folder_ / (std::filesystem::path(program).filename().string() + ".log")).string();
    const pid_t pid = startChild({program}, environment, [&log] {
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out >= 0) {
        // The copies made by dup2 stay open across exec, while `out` itself closes.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
      }
    });
    if (pid <= 0) {
      failure_ = std::string(program) + " could not be started";
      return;
    }
    children_.push_back(pid);
    if (children_.size() == 1) {
      int connection = -1;
      if (!eventually([&] { return (connection = connect()) >= 0; })) {
        failure_ = "the PipeWire daemon did not start (see " + log + ")";
        return;
      }
      // This connection just proved that the daemon answers.
      close(connection);
    }
  }
}

PipeWireDaemon::~PipeWireDaemon() {
  // Last started, first ended, so WirePlumber goes before the daemon it is connected to.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) endChild(*child);
}

int PipeWireDaemon::connect() const {
  const std::string path = socket().string();
  sockaddr_un address{};
  // The path has to leave room for its terminating null, which the copy below includes: with the
  // 108 bytes Linux gives sun_path, 107 characters is the longest that fits.
  if (path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return -1;
  if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

}  // namespace TestSupport
