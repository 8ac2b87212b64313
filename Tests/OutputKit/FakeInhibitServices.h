#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Support/DBus/BusServer.h"

namespace OutputKitTests {

// The login manager's and the desktop screen saver's inhibit calls, served on one connection
// to a test's private bus, since neither logind (which needs systemd as PID 1) nor a desktop
// runs here. The login manager hands out one end of a pipe per inhibitor, as logind does, and
// sees the inhibitor end when every copy of that end is closed.
class FakeInhibitServices {
 public:
  struct Inhibitor {
    std::string what, who, why, mode;
  };
  struct Inhibition {
    std::string application, reason;
    std::uint32_t cookie = 0;
    bool ended = false;
  };

  // Serves both services on the bus at the address; `failure` says why when it cannot.
  explicit FakeInhibitServices(const std::string& address);
  ~FakeInhibitServices();
  FakeInhibitServices(const FakeInhibitServices&) = delete;
  FakeInhibitServices& operator=(const FakeInhibitServices&) = delete;

  const std::string& failure() const { return server_->failure(); }

  std::vector<Inhibitor> inhibitors() const;
  // Whether that inhibitor's descriptor is still open somewhere; waits up to 5 s for it to
  // close when `waitForEnd`.
  bool held(std::size_t inhibitor, bool waitForEnd = false) const;
  std::vector<Inhibition> inhibitions() const;

 private:
  friend struct FakeInhibitHandlers;

  mutable std::mutex mutex_;
  std::vector<Inhibitor> inhibitors_;
  std::vector<int> readEnds_;
  std::vector<Inhibition> inhibitions_;
  std::optional<TestSupport::BusServer> server_;  // last: it serves once everything is there
};

}  // namespace OutputKitTests
