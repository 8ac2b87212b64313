#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

// A PipeWire daemon of one test's own with WirePlumber as its session manager (which links a
// stream to the node it asks for), its socket in a temporary folder. Both are started when made
// (`failure` says why not) and ended by pid when destroyed, or should the test process die.
class PipeWireDaemon {
 public:
  // `sessionBus` is the message bus WirePlumber is given.
  explicit PipeWireDaemon(const std::string& sessionBus);
  ~PipeWireDaemon();
  PipeWireDaemon(const PipeWireDaemon&) = delete;
  PipeWireDaemon& operator=(const PipeWireDaemon&) = delete;

  const std::string& failure() const { return failure_; }
  std::filesystem::path socket() const { return runtime_ / "pipewire-0"; }
  // A new connection to the daemon, as the screen-cast portal hands one out; -1 when none.
  int connect() const;

 private:
  TemporaryFolder folder_;
  std::filesystem::path runtime_;
  std::string failure_;
  std::vector<pid_t> children_;
};

}  // namespace TestSupport
