#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "Telemetry/Client/EventQueue.h"
#include "Telemetry/Client/Queued.h"
#include "Telemetry/Client/SessionID.h"
#include "Telemetry/Client/Trail.h"
#include "Telemetry/Config/ReportsConsent.h"
#include "Telemetry/Config/TelemetryConfig.h"
#include "Telemetry/Crashes/TelemetryException.h"
#include "Telemetry/Sending/TelemetrySender.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace Telemetry {

struct TelemetryClocks {
  // The wall clock, for the events' timestamps and the session id.
  std::function<Platform::Date()> wall = Platform::Date::now;
  // A monotonic clock, for the pause after a failed batch; the scheduler's own by default.
  std::function<Platform::MediaTime()> monotonic;
};

// The app's analytics client. While the user allows reports it keeps the usage events and
// exception reports recorded, in memory only, and sends them in batches of at most 100, one
// batch at a time, from its queue "Tessary telemetry": every 30 s, and soon after 20 events
// are waiting or an exception was recorded. A failed batch stays queued and is tried again
// after a growing pause (15 s doubling to 10 minutes); a delivered one leaves the queue.
// With consent off, the privacy signal set, an inactive configuration or before `start`,
// nothing is kept and nothing leaves the computer.
//
// Every call is safe from any thread and returns at once: the state lives behind one lock
// held only for short sections (the body of a batch is built inside it), and sending happens
// outside it on the queue.
class Telemetry {
 public:
  using Clocks = TelemetryClocks;

  static constexpr std::size_t maximumQueued = 500;
  static constexpr std::size_t batchSize = 100;
  static constexpr std::int64_t maximumRecorded = 3000;
  static constexpr std::size_t flushSoonCount = 20;
  static constexpr double autoFlushSeconds = 30;
  static constexpr double sampleRate = 0.1;

  // `scheduler` runs the auto-flush timer (the client's own sending queue when none is given);
  // it must outlive the client.
  explicit Telemetry(Clocks clocks = {}, Platform::TaskQueue* scheduler = nullptr);
  // Ends the auto-flush timer and lets the batches already asked for finish.
  ~Telemetry();
  Telemetry(const Telemetry&) = delete;
  Telemetry& operator=(const Telemetry&) = delete;

  // The app's one client, made on first use; it lives for the whole run.
  static Telemetry& shared();

  // Starts the run: collecting unless the user declined, when the configuration is active;
  // never otherwise. Without a sender, batches go to the configuration's host through a
  // session of their own; without a sampling decision, the session id decides.
  void start(const TelemetryConfig& config, ReportsConsent consent,
             std::shared_ptr<TelemetrySender> sender = nullptr,
             std::optional<bool> sampled = std::nullopt, bool autoFlush = true);

  void record(const TelemetryEvent& event);
  void record(const TelemetryException& exception);

  void setCollecting(bool on);
  bool isCollecting();

  // Ties later events to the user; the link from the anonymous id goes out as "$identify",
  // with the e-mail, only once the user has answered the reports question with yes.
  void identify(const std::string& userID, const std::string& email);
  // Forgets the user after sign-out: later events carry a new anonymous id.
  void reset();

  // Sends what is queued, batch after batch, on the sending queue; `done` runs there when
  // nothing more can be sent now.
  void flush(std::function<void()> done = {});

  // Waits until the work handed to the sending queue so far has run. Not from that queue.
  void waitForSending();

  // The JSON body of one batch, or nothing when it cannot be encoded.
  static std::optional<std::string> body(std::span<const Queued> events, const std::string& key,
                                         const TelemetryProperties& common, std::int64_t dropped);

  // The properties every event sent carries.
  static TelemetryProperties commonProperties(const TelemetryConfig& config, const Uuid& session);

  // What the client holds, for tests and diagnostics.
  struct Snapshot {
    std::vector<Queued> queue;
    std::size_t trailSteps = 0;
    std::int64_t dropped = 0;
    std::int64_t recorded = 0;
    std::int64_t failures = 0;
    std::optional<double> retryInSeconds;  // from now on the monotonic clock
    std::int64_t generation = 0;
    bool sampled = false;
    Uuid session{};
  };
  Snapshot snapshot();

 private:
  struct State {
    std::optional<std::string> key;
    std::shared_ptr<TelemetrySender> sender;
    bool collecting = false;
    std::shared_ptr<const ReportsConsent> consent;
    TelemetryProperties common;
    Uuid session = randomUuid();
    Trail trail;
    std::string anonymousID = uuidText(randomUuid());
    std::optional<std::string> userID;
    std::string email;
    std::optional<std::string> pendingIdentify;
    EventQueue queue;
    std::int64_t dropped = 0;
    std::int64_t recorded = 0;
    bool sending = false;
    std::int64_t failures = 0;
    std::optional<Platform::MediaTime> retryAt;
    std::int64_t generation = 0;
    std::uint64_t nextID = 0;
    bool autoFlush = false;
    bool flushSoonAsked = false;
    std::uint64_t autoFlushChain = 0;  // each start begins a new round of timers
    bool ending = false;
    Platform::ScheduledWork autoFlushWork;
  };

  struct Batch {
    std::string body;
    std::set<std::uint64_t> ids;
    std::int64_t dropped = 0;
    std::int64_t generation = 0;
    std::shared_ptr<TelemetrySender> sender;
  };

  Platform::MediaTime monotonicNow() const;
  Queued made(std::string name, TelemetryProperties properties) const;  // inside the lock
  bool signalled();
  void enqueue(Queued event);  // inside the lock
  void enqueueTrail();         // inside the lock
  // Whether an identify is waiting and the user has answered the reports question with yes:
  // the link carries the user's e-mail, which no undecided answer lets leave.
  bool identifyMayGo();
  void identifyIfPending(bool mayGo);  // inside the lock
  void flushSoon();
  void flushRounds();                               // on the sending queue
  std::optional<Batch> nextBatch();                 // inside the lock
  bool settle(const Batch& batch, bool delivered);  // inside the lock; whether to go on
  void scheduleAutoFlush();

  const Clocks clocks_;
  Platform::UnfairLock lock_;
  State state_;
  std::unique_ptr<Platform::SerialQueue> queue_;
  Platform::TaskQueue& scheduler_;
};

}  // namespace Telemetry
