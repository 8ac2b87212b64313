#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Support/DBus/BusServer.h"

namespace TestSupport {

// RealtimeKit's interface served on a test's private bus, since rtkit serves only the system
// bus of a machine whose systemd and polkit run. It answers as rtkit does: its limits as
// properties; MakeThreadRealtime and MakeThreadHighPriority refused when told to refuse, when
// the thread is not the caller's, when the priority is outside its limits, or (real-time only)
// when the caller's hard RLIMIT_RTTIME, read from /proc as rtkit reads it, is above
// RTTimeUSecMax; otherwise it gives the thread SCHED_RR (with SCHED_RESET_ON_FORK) or the nice
// value, which takes the privilege the test program runs with, and records the call.
class FakeRealtimeKit {
 public:
  struct Limits {
    std::int32_t maxRealtimePriority = 20;
    std::int32_t minNiceLevel = -15;
    std::int64_t rttimeUSecMax = 200'000;
  };
  struct Call {
    std::string method;  // "MakeThreadRealtime" or "MakeThreadHighPriority"
    std::uint64_t thread = 0;
    std::int64_t priority = 0;  // the real-time priority or the nice value asked for
    pid_t caller = 0;
    // The error name it answered with; empty when it gave what was asked.
    std::string refused = {};
  };

  FakeRealtimeKit(const std::string& address, Limits limits, bool refuses = false);
  FakeRealtimeKit(const FakeRealtimeKit&) = delete;
  FakeRealtimeKit& operator=(const FakeRealtimeKit&) = delete;

  const std::string& failure() const { return server_->failure(); }
  std::vector<Call> calls() const;

 private:
  friend struct FakeRealtimeKitHandlers;

  const Limits limits_;
  const bool refuses_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::optional<BusServer> server_;  // last: it serves once everything it uses is there
};

}  // namespace TestSupport
