/*
 * Holds events in memory and sends them in batches from one serial queue. Recording happens on the
 * caller's thread under lock_, which guards state_, while asking the consent and sending happen
 * with the lock released. The timer, a full enough queue and explicit flushes all lead to
 * flushRounds, which takes a batch, sends it and settles the answer until there is nothing to take
 * or settling says stop. Events stay queued while their batch is on its way; their ids and the
 * generation tell afterwards what may be removed.
 */
#include "Telemetry/Client/Telemetry.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "Platform/Http/CurlHttpSession.h"
#include "Telemetry/Client/Sampling.h"
#include "Telemetry/Sending/PostHogSender.h"

namespace Telemetry {

namespace {

// The pause after the n-th failed batch in a row: 15 s, doubling, at most 10 minutes.
double backOffSeconds(std::int64_t failures) {
  // The first failure gives 15 s, the second 30 s and the sixth 480 s; the seventh would be 960 s.
  // Stopping here also keeps the shift small. The count must be at least 1.
  if (failures >= 7) return 600;
  return std::min(600.0, 15.0 * static_cast<double>(std::int64_t{1} << (failures - 1)));
}

}  // namespace

Telemetry::Telemetry(Clocks clocks, Platform::TaskQueue* scheduler)
    : clocks_(std::move(clocks)),
      queue_(std::make_unique<Platform::SerialQueue>("Tessary telemetry",
                                                     Platform::QualityOfService::utility)),
      scheduler_(scheduler != nullptr ? *scheduler : *queue_) {}

Telemetry::~Telemetry() {
  Platform::ScheduledWork timer;
  {
    const std::lock_guard hold(lock_);
    // Keeps a flush that is still running from setting a new timer.
    state_.ending = true;
    timer = std::move(state_.autoFlushWork);
  }
  timer.cancel();
  // The queue goes first, while the state its blocks use still exists.
  queue_.reset();
}

Telemetry& Telemetry::shared() {
  // Never destroyed: callers from any thread may reach it until the process ends.
  static Telemetry* const instance = new Telemetry();
  return *instance;
}

Platform::MediaTime Telemetry::monotonicNow() const {
  return clocks_.monotonic ? clocks_.monotonic() : scheduler_.now();
}

void Telemetry::start(const TelemetryConfig& config, ReportsConsent consent,
                      std::shared_ptr<TelemetrySender> sender, std::optional<bool> sampled,
                      bool autoFlush) {
  const Uuid session = uuidV7(clocks_.wall());
  TelemetryProperties common = commonProperties(config, session);
  const bool active = config.isActive();
  if (active && !sender) {
    sender =
        std::make_shared<PostHogSender>(config.host, std::make_shared<Platform::CurlHttpSession>());
  }
  const bool declined = consent.choice() == ReportsConsent::Choice::declined;
  const bool sampledRun = sampled.value_or(Sampling::isSampled(session, sampleRate));
  {
    const std::lock_guard hold(lock_);
    state_.key = config.key;
    // Without a sender setCollecting cannot switch collecting on, so an inactive configuration
    // stays silent.
    state_.sender = active ? std::move(sender) : nullptr;
    state_.collecting = active && !declined;
    state_.consent = std::make_shared<const ReportsConsent>(std::move(consent));
    state_.session = session;
    state_.autoFlush = autoFlush;
    state_.trail = Trail{sampledRun, {}, 3};
    state_.common = std::move(common);
    // A timer block left from an earlier start finds another number and ends its chain.
    ++state_.autoFlushChain;
  }
  if (autoFlush) scheduleAutoFlush();
}

void Telemetry::scheduleAutoFlush() {
  const std::lock_guard hold(lock_);
  if (state_.ending || !state_.autoFlush) return;
  const std::uint64_t chain = state_.autoFlushChain;
  state_.autoFlushWork.cancel();
  // The timer only passes the work to the telemetry queue, where sending belongs. The next wait is
  // set after the rounds, so it counts from their end.
  state_.autoFlushWork = scheduler_.after(autoFlushSeconds, [this, chain] {
    queue_->async([this, chain] {
      {
        const std::lock_guard check(lock_);
        if (chain != state_.autoFlushChain) return;
      }
      flushRounds();
      scheduleAutoFlush();
    });
  });
}

// Reads the user and anonymous ids, so the caller must hold lock_. The event's own id is given
// later, by enqueue.
Queued Telemetry::made(std::string name, TelemetryProperties properties) const {
  Queued event;
  event.event = std::move(name);
  event.distinctID = state_.userID.value_or(state_.anonymousID);
  event.properties = std::move(properties);
  event.timestamp = clocks_.wall();
  event.identified = state_.userID.has_value();
  return event;
}

bool Telemetry::signalled() {
  std::shared_ptr<const ReportsConsent> consent;
  {
    const std::lock_guard hold(lock_);
    consent = state_.consent;
  }
  if (!consent || !consent->privacySignal()) return false;
  const std::lock_guard hold(lock_);
  // The generation moves only when something is thrown away, so that settle leaves the queue alone
  // when a batch from before the clearing is answered.
  if (!state_.queue.empty() || !state_.trail.steps.empty()) {
    state_.queue.clear();
    state_.trail.steps.clear();
    ++state_.generation;
  }
  return true;
}

// Needs lock_ held. When the queue is over its limit the oldest events leave, and their number is
// kept for the next batch to report.
void Telemetry::enqueue(Queued event) {
  event.id = state_.nextID++;
  state_.queue.push(std::move(event));
  if (state_.queue.size() > maximumQueued) {
    const std::size_t excess = state_.queue.size() - maximumQueued;
    state_.queue.dropFront(excess);
    state_.dropped += static_cast<std::int64_t>(excess);
  }
}

void Telemetry::enqueueTrail() {
  for (Queued& step : state_.trail.flush()) enqueue(std::move(step));
}

void Telemetry::record(const TelemetryEvent& event) {
  if (signalled()) return;
  const std::string_view name = event.name();
  TelemetryProperties kept;
  // An event name that is not in the allowed table loses all its properties but is still recorded.
  if (const auto allowed = TelemetryEvent::allowed().find(name);
      allowed != TelemetryEvent::allowed().end()) {
    for (auto& [key, value] : event.properties()) {
      if (allowed->second.contains(key)) kept.emplace(key, std::move(value));
    }
  }
  const bool breadcrumb = event.isBreadcrumb();
  const bool trouble = event.isTrouble();
  // Asked before locking, because identifyMayGo takes lock_ itself.
  const bool mayGo = identifyMayGo();
  bool soon = false;
  {
    const std::lock_guard hold(lock_);
    if (!state_.collecting) return;
    // The link waits for the user's yes to the reports question; the events after it follow it.
    identifyIfPending(mayGo);
    // Breadcrumbs and trouble do not use up the limit, so trouble is still recorded after the
    // usage events have reached it.
    if (!breadcrumb && !trouble) {
      if (state_.recorded >= maximumRecorded) return;
      ++state_.recorded;
    }
    Queued queued = made(std::string(name), std::move(kept));
    if (breadcrumb) {
      // The trail either holds the breadcrumb or hands one back to be queued now.
      if (auto back = state_.trail.keep(std::move(queued))) enqueue(std::move(*back));
    } else {
      // The held breadcrumbs go in first, so they stand before the trouble they led up to.
      if (trouble) enqueueTrail();
      enqueue(std::move(queued));
    }
    soon = state_.queue.size() >= flushSoonCount;
  }
  if (soon) flushSoon();
}

void Telemetry::record(const TelemetryException& exception) {
  if (signalled()) return;
  TelemetryProperties properties = exception.properties();
  {
    const std::lock_guard hold(lock_);
    if (state_.collecting) {
      enqueueTrail();
      enqueue(made("$exception", std::move(properties)));
    }
  }
  flushSoon();
}

bool Telemetry::identifyMayGo() {
  // The shared pointer keeps the consent alive after the lock is released, even if start replaces
  // it meanwhile.
  std::shared_ptr<const ReportsConsent> consent;
  {
    const std::lock_guard hold(lock_);
    if (!state_.pendingIdentify) return false;
    consent = state_.consent;
  }
  return consent && consent->choice() == ReportsConsent::Choice::accepted;
}

// Needs lock_ held. Clearing pendingIdentify makes the link go out once, and the event itself
// already carries the user's id.
void Telemetry::identifyIfPending(bool mayGo) {
  if (!mayGo || !state_.pendingIdentify || !state_.userID) return;
  TelemetryProperties properties{
      {"$anon_distinct_id", TelemetryValue::text(std::move(*state_.pendingIdentify))}};
  state_.pendingIdentify.reset();
  if (!state_.email.empty()) {
    properties.emplace("$set",
                       TelemetryValue::object({{"email", TelemetryValue::text(state_.email)}}));
  }
  enqueue(made("$identify", std::move(properties)));
}

void Telemetry::identify(const std::string& userID, const std::string& email) {
  {
    const std::lock_guard hold(lock_);
    // Repeating the same user changes nothing, not even the email.
    if (state_.userID == userID) return;
    state_.pendingIdentify = state_.anonymousID;
    state_.userID = userID;
    state_.email = email;
  }
  const bool mayGo = identifyMayGo();
  // The lock was released in between, so another thread may have queued the link already;
  // identifyIfPending checks again.
  const std::lock_guard hold(lock_);
  if (state_.collecting) identifyIfPending(mayGo);
}

// Later events get a fresh anonymous id, while those already queued keep the id they were recorded
// with. Held breadcrumbs are dropped.
void Telemetry::reset() {
  std::string anonymous = uuidText(randomUuid());
  const std::lock_guard hold(lock_);
  state_.userID.reset();
  state_.pendingIdentify.reset();
  state_.email.clear();
  state_.anonymousID = std::move(anonymous);
  state_.trail.steps.clear();
}

void Telemetry::setCollecting(bool on) {
  const bool mayGo = identifyMayGo();
  const std::lock_guard hold(lock_);
  state_.collecting = on && state_.sender != nullptr;
  if (state_.collecting) {
    identifyIfPending(mayGo);
    return;
  }
  // Only emptying the queue makes a batch on its way stale: a switch that leaves the queue as
  // it was must let the answer remove the delivered events, or they would go out again.
  if (!state_.queue.empty() || !state_.trail.steps.empty()) ++state_.generation;
  state_.queue.clear();
  state_.trail.steps.clear();
}

bool Telemetry::isCollecting() {
  const bool signal = signalled();
  const std::lock_guard hold(lock_);
  return state_.collecting && !signal;
}

void Telemetry::flushSoon() {
  {
    const std::lock_guard hold(lock_);
    if (!state_.autoFlush || state_.flushSoonAsked || state_.ending) return;
    // Many requests share one waiting block. The flag is cleared before the rounds begin, so an
    // event recorded during a send can ask for another flush.
    state_.flushSoonAsked = true;
  }
  queue_->async([this] {
    {
      const std::lock_guard hold(lock_);
      state_.flushSoonAsked = false;
    }
    flushRounds();
  });
}

// Works without autoFlush too, but still respects the pause after a failure. The callback runs on
// the telemetry queue, even when nothing was sent.
void Telemetry::flush(std::function<void()> done) {
  queue_->async([this, done = std::move(done)] {
    flushRounds();
    if (done) done();
  });
}

void Telemetry::waitForSending() {
  // An empty block returns once the blocks queued before it have run; called from the queue
  // itself, it would wait for itself.
  queue_->sync([] {});
}

void Telemetry::flushRounds() {
  while (true) {
    if (signalled()) return;
    std::optional<Batch> batch;
    {
      const std::lock_guard hold(lock_);
      batch = nextBatch();
    }
    if (!batch) return;
    // Sent without the lock, so recording goes on meanwhile. The batch shares ownership of the
    // sender, which start may replace during the send.
    const bool delivered = batch->sender->send(batch->body);
    const std::lock_guard hold(lock_);
    if (!settle(*batch, delivered)) return;
  }
}

std::optional<Telemetry::Batch> Telemetry::nextBatch() {
  if (state_.retryAt && *state_.retryAt > monotonicNow()) return std::nullopt;
  if (!state_.collecting || state_.sending || !state_.sender || !state_.key) return std::nullopt;
  if (state_.queue.empty()) return std::nullopt;
  const std::size_t count = std::min(state_.queue.size(), batchSize);
  // A view into the queue's storage, valid only while lock_ is held and the queue is unchanged.
  const std::span<const Queued> events = state_.queue.first(count);
  std::optional<std::string> encoded = body(events, *state_.key, state_.common, state_.dropped);
  if (!encoded) {
    // A batch that cannot be encoded would block the front for good, so its events are removed and
    // the rest wait for the next flush.
    state_.queue.dropFront(count);
    return std::nullopt;
  }
  Batch batch{std::move(*encoded), {}, state_.dropped, state_.generation, state_.sender};
  for (const Queued& event : events) batch.ids.insert(event.id);
  state_.sending = true;
  return batch;
}

bool Telemetry::settle(const Batch& batch, bool delivered) {
  state_.sending = false;
  if (!delivered) {
    ++state_.failures;
    // The events stay queued and are tried again after the pause: 60 s after a third failure.
    state_.retryAt = monotonicNow().advanced(backOffSeconds(state_.failures));
    return false;
  }
  state_.retryAt.reset();
  state_.failures = 0;
  // The queue was emptied during the send, so what it holds now is newer than this batch.
  if (state_.generation != batch.generation) return false;
  // Goes by id and not by count, because overflow may have removed some of these events from the
  // front during the send.
  state_.queue.removeIf([&batch](const Queued& event) { return batch.ids.contains(event.id); });
  // Events dropped during the send remain to be reported: 5 went out with the batch and the count
  // is now 7, so 2 are left.
  state_.dropped = std::max<std::int64_t>(0, state_.dropped - batch.dropped);
  return true;
}

Telemetry::Snapshot Telemetry::snapshot() {
  const Platform::MediaTime now = monotonicNow();
  // One lock covers the whole copy, so its figures belong to the same moment.
  const std::lock_guard hold(lock_);
  Snapshot snapshot;
  snapshot.queue = state_.queue.copy();
  snapshot.trailSteps = state_.trail.steps.size();
  snapshot.dropped = state_.dropped;
  snapshot.recorded = state_.recorded;
  snapshot.failures = state_.failures;
  if (state_.retryAt) snapshot.retryInSeconds = state_.retryAt->seconds(now);
  snapshot.generation = state_.generation;
  snapshot.sampled = state_.trail.sampled;
  snapshot.session = state_.session;
  return snapshot;
}

}  // namespace Telemetry
