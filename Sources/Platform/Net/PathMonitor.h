#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "Platform/Dispatch/TaskQueue.h"

namespace Platform {

// Watches whether this computer has a way onto the network: "satisfied" while it has one.
// Tells its state once soon after it starts and again at each change, on the given queue.
class PathMonitor {
 public:
  using Update = std::function<void(bool satisfied)>;

  virtual ~PathMonitor() = default;

  // Starts watching; only the first call does anything. The queue outlives the monitor.
  virtual void start(TaskQueue& queue, Update update) = 0;
  // Stops watching: no update starts on the queue after this returns. Called on the queue (or
  // with no update running there), no update is running either.
  virtual void cancel() = 0;
};

// Makes a monitor for each watcher that needs one (the real one, or a scripted one in tests).
using PathMonitors = std::function<std::unique_ptr<PathMonitor>()>;

// The kernel's view over rtnetlink: satisfied while a usable default route exists, for IPv4 or
// IPv6, looked at again whenever a link or a route changes. A thread of its own waits for the
// kernel's notices. Without rtnetlink it reports unsatisfied once.
std::unique_ptr<PathMonitor> netlinkPathMonitor();

// Whether rtnetlink route messages (RTM_NEWROUTE, as a route dump gives them) hold a usable
// default route: a unicast route to everything in the main table whose next hop is neither down
// nor dead. Messages that are cut short end the reading.
bool holdsDefaultRoute(std::span<const std::uint8_t> messages);

}  // namespace Platform
