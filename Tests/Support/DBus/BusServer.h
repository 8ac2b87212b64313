#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// One connection to a test's private bus that serves objects on a thread of its own: the
// stand-ins for system services that cannot run here. Made with the objects and names to
// serve; `failure` says why when it cannot serve them. Handlers run on the serving thread.
class BusServer {
 public:
  struct Object {
    const char* path;
    sd_bus_message_handler_t handler;
    void* context;
    bool withinPath = false;  // serves every object under the path as well
  };

  BusServer(const std::string& address, const std::vector<Object>& objects,
            const std::vector<const char*>& names);
  // Stops serving before it returns.
  ~BusServer();
  BusServer(const BusServer&) = delete;
  BusServer& operator=(const BusServer&) = delete;

  const std::string& failure() const { return failure_; }

 private:
  void serve();

  sd_bus* bus_ = nullptr;
  int stop_ = -1;
  std::string failure_;
  std::thread thread_;
};

}  // namespace TestSupport
