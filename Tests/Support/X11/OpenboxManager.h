#pragma once

#include <sys/types.h>

#include <string>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

// Openbox managing an X server of the test's own, as a desktop's window manager would: it frames,
// places, focuses, minimises and restores the windows mapped there. Started when made, with a home
// and settings of its own (`failure` says why not), and ready once it has announced itself on the
// root window; ended when destroyed, and should the test process die first. The display's cookie
// comes from this process's XAUTHORITY.
class OpenboxManager {
 public:
  explicit OpenboxManager(const std::string& display);
  ~OpenboxManager();
  OpenboxManager(const OpenboxManager&) = delete;
  OpenboxManager& operator=(const OpenboxManager&) = delete;

  // Why it is not managing the display; empty once it is.
  const std::string& failure() const { return failure_; }

 private:
  TemporaryFolder folder_;
  std::string failure_;
  pid_t pid_ = -1;
};

}  // namespace TestSupport
