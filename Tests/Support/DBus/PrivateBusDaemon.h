#pragma once

#include <sys/types.h>

#include <string>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

// A D-Bus message bus of one test's own: a dbus-daemon listening on a socket in a temporary
// folder, open to every local client, that stands in for both the system and the session bus.
// Started when made (`failure` says why when it could not start), ended when destroyed; it also
// ends should the test process die first.
class PrivateBusDaemon {
 public:
  PrivateBusDaemon();
  ~PrivateBusDaemon();
  PrivateBusDaemon(const PrivateBusDaemon&) = delete;
  PrivateBusDaemon& operator=(const PrivateBusDaemon&) = delete;

  // What a client passes as the bus address, such as "unix:path=/tmp/…/bus,guid=…".
  const std::string& address() const { return address_; }
  const std::string& failure() const { return failure_; }
  const TemporaryFolder& folder() const { return folder_; }

 private:
  void start();

  TemporaryFolder folder_;
  std::string address_;
  std::string failure_;
  pid_t pid_ = -1;
};

// Points the system and the session bus of this process at an address while it lives.
class BusAddresses {
 public:
  BusAddresses(const std::string& system, const std::string& session);
  ~BusAddresses();
  BusAddresses(const BusAddresses&) = delete;
  BusAddresses& operator=(const BusAddresses&) = delete;

 private:
  std::string previousSystem_;
  std::string previousSession_;
  bool hadSystem_ = false;
  bool hadSession_ = false;
};

}  // namespace TestSupport
