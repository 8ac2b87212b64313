/*
 * Runs one trial publication and turns its first outcome into a single answer. `start` makes the
 * publisher, whose events reach `handle`: an end is translated by `answerOf`, while an event
 * without one starts the settle timer. Whichever finishes first goes through `answer`, which
 * cancels the timer, closes the publisher and calls back once. `tryAddress` wraps this in a queue
 * of its own and blocks on a future.
 */
#include "OutputKit/Service/ConnectionProbe.h"

#include <future>

#include "Platform/Dispatch/SerialQueue.h"

namespace OutputKit {

namespace {

// What the publisher says of the stream it would send; the probe sends none of it.
const RTMPDescription probeDescription{1920, 1080, 6'000'000, 128'000, false};

}  // namespace

ConnectionProbe::ConnectionProbe(Platform::TaskQueue& queue, Answer answer)
    : queue_(queue), answer_(std::move(answer)) {}

ConnectionProbe::~ConnectionProbe() { settled_.cancel(); }

// A shared_ptr must already own the probe, or `shared_from_this` throws.
void ConnectionProbe::start(const RTMPAddress& address, const std::string& key,
                            std::shared_ptr<Platform::Connection> connection, double settle) {
  // The probe and its publisher keep each other alive until the answer lets the publisher go.
  publisher_ = std::make_shared<RTMPPublisher>(
      address, key, probeDescription, std::move(connection), queue_,
      [self = shared_from_this(), settle](const RTMPPublisher::Event& event) {
        self->handle(event, settle);
      });
  publisher_->start();
}

ProbeAnswer ConnectionProbe::answerOf(const RTMPPublisher::End& end) {
  using Reason = RTMPPublisher::End::Reason;
  switch (end.reason) {
    case Reason::unreachable:
      return {ProbeResult::unreachable, end.certificateRefused};
    case Reason::serverRefused:
      return ProbeResult::serverRefused;
    case Reason::noAnswer:
      return ProbeResult::noAnswer;
    case Reason::keyRefused:
    case Reason::dropped:
    case Reason::unpublished:
      return ProbeResult::keyRefused;
  }
  return ProbeResult::keyRefused;
}

void ConnectionProbe::handle(const RTMPPublisher::Event& event, double settle) {
  if (event.ended) {
    answer(answerOf(*event.ended));
    return;
  }
  settled_ =
      queue_.after(settle, [self = shared_from_this()] { self->answer(ProbeResult::ready); });
}

void ConnectionProbe::answer(const ProbeAnswer& given) {
  settled_.cancel();
  if (publisher_) {
    publisher_->close();
    // Let go after this turn: the publisher may be the one calling.
    queue_.async([publisher = std::move(publisher_)] {});
  }
  if (answer_) {
    // Emptied before the call, so a later outcome finds no callback; in `tryAddress` a second
    // `set_value` would throw.
    const Answer answer = std::move(answer_);
    answer_ = nullptr;
    answer(given);
  }
}

ProbeAnswer ConnectionProbe::tryAddress(const RTMPAddress& address, const std::string& key,
                                        const std::optional<Bytes>& trusted, double settle) {
  std::promise<ProbeAnswer> answered;
  std::future<ProbeAnswer> result = answered.get_future();
  Platform::SerialQueue queue(queueLabel, Platform::QualityOfService::userInitiated);
  auto probe = std::make_shared<ConnectionProbe>(
      queue, [&answered](const ProbeAnswer& given) { answered.set_value(given); });
  // Capturing the locals by reference works because this function stays blocked until the answer
  // is given.
  queue.async([&] {
    probe->start(address, key, RTMPPublisher::connectionFor(address, trusted, queue), settle);
  });
  ProbeAnswer given = result.get();
  // Waits behind the turn that gave the answer, so that turn is done with the promise before it
  // goes out of scope, and drops this reference to the probe on its queue.
  queue.sync([&probe] { probe.reset(); });
  return given;
}

}  // namespace OutputKit
