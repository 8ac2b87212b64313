/*
 * Runs an input's checks on its own serial queue. Start and stop only queue begin and end, so the
 * sink, timer and said health need no lock. A set sink marks the input as started. The input must
 * be owned by a shared_ptr, since start and stop take references to it from itself.
 */
#include "InputKit/Contract/PolledInput.h"

#include <utility>

#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

PolledInput::PolledInput(const StreamBase::InputKey& key, const std::string& kind,
                         Platform::QualityOfService quality, std::optional<double> poll,
                         Uptime uptime)
    : key_(key),
      poll_(poll),
      uptime_(uptime ? std::move(uptime)
                     : Uptime([] { return Platform::HostClock::now().seconds(); })),
      queue_(std::make_unique<Platform::SerialQueue>(inputLabel(kind, key), quality)) {}

PolledInput::~PolledInput() { releaseQueue(queue_); }

void PolledInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  // The weak reference lets the input die before its start runs; `done` is still called.
  perform(
      *queue_,
      [weak = weak_from_this(), sink = std::move(sink)]() mutable {
        if (const auto self = weak.lock()) self->begin(std::move(sink));
      },
      std::move(done));
}

void PolledInput::stop(Done done) {
  // Held until the stop work has run, so that what the checks opened is let go even when every
  // owner lets go of the input right after asking.
  perform(
      *queue_, [self = shared_from_this()] { self->end(); }, std::move(done));
}

void PolledInput::step(double at) {
  if (sink_) check(at);
}

void PolledInput::begin(std::shared_ptr<StreamBase::InputSink> sink) {
  // A second start without a stop between keeps the first sink and timer.
  if (sink_) return;
  // Set before the first step, which does nothing without a sink.
  sink_ = std::move(sink);
  tell(StreamBase::InputHealth::starting());
  step(uptime_());
  if (!poll_) return;
  // A strong reference here would make the input's own timer keep it alive.
  timer_ = queue_->repeating(*poll_, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->step(self->uptime_());
  });
}

void PolledInput::end() {
  timer_.cancel();
  // Runs while the sink is still set, so a reset can still use it.
  reset();
  sink_.reset();
  said_ = HealthSaid{};
}

void PolledInput::tell(const StreamBase::InputHealth& health) {
  said_.tell(health, sink_.get(), key_);
}

}  // namespace InputKit
