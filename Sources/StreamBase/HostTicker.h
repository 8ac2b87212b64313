#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Time/RealTimePolicy.h"
#include "StreamBase/Ticker.h"

namespace StreamBase {

// A ticker on a thread of its own, "Tessary ticker" or a name given to it, that sleeps to each
// frame's start on the host clock. Deadlines are absolute and computed from the epoch (the host
// time of `start`), so a late frame never delays the following ones and rounding never drifts. Per
// frame the thread reads the clock, converts two frame times, sleeps once (at least 50 µs, also
// for a frame already begun, so that it blocks once a frame) and takes two short lock sections;
// it allocates nothing.
//
// A generation counter decides which thread may still call a handler: `start` and `stop` raise
// it, and a thread ends when it sees a generation other than its own, before its first frame,
// after every sleep and after every handler call. Across a restart the old thread's last call
// may overlap the new thread's first, so a handler whose state may outlive a restart, or whose
// owner may go away, holds that owner weakly and does nothing once it is gone.
//
// The ticker does not keep its threads running after it is destroyed: the destructor stops it
// and waits for its threads to end, which takes until the deadline a thread was sleeping for.
class HostTicker final : public Ticker {
 public:
  // With `realTime` each thread asks once for real-time scheduling at the cadence's period,
  // from the system and, when it refuses, from RealtimeKit; what it got is noted in the
  // process's scheduling book under `threadName`.
  // `threadName` names its threads, "Tessary ticker" unless another is given.
  explicit HostTicker(bool realTime, std::string threadName = "Tessary ticker");
  ~HostTicker() override;
  HostTicker(const HostTicker&) = delete;
  HostTicker& operator=(const HostTicker&) = delete;

  // Both return at once and may be called from any thread, also concurrently.
  void start(const FrameCadence& cadence, Handler handler) override;
  void stop() override;

  // Waits until every thread started so far has ended; after `stop`, from the control side,
  // never from a handler.
  void join();

  bool realTime() const { return realTime_; }
  std::int64_t generation() const;

  // What the last thread's request for real-time scheduling came to (granted by the system or
  // by RealtimeKit; when refused, the system's reason); absent until a thread of a real-time
  // ticker has asked.
  std::optional<Platform::RealTimeOutcome> realTimeOutcome() const;

 private:
  struct Shared;
  struct Running {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  static void run(std::shared_ptr<Shared> shared, std::int64_t generation, FrameCadence cadence,
                  Platform::MediaTime epoch, bool realTime, const std::string& threadName,
                  Handler handler);

  const bool realTime_;
  const std::string threadName_;
  const std::shared_ptr<Shared> shared_;
  std::mutex threadsMutex_;  // control side only
  std::vector<Running> threads_;
};

}  // namespace StreamBase
