// Going live with a size ceiling for each chosen destination, the next service, the end, and
// the questions asked before ending or quitting.
#include <algorithm>
#include <utility>

#include "Studio/Session/ServiceSession.h"

namespace Studio {

namespace {

using Event = Telemetry::TelemetryEvent;

}  // namespace

// Walks the saved list and not the ids, which gives saved order and lets unknown ids drop out
// without a check.
std::vector<OutputKit::StreamService> ServiceSession::services(
    const std::set<std::string>& ids) const {
  std::vector<OutputKit::StreamService> chosen;
  for (const SavedDestination& destination : destinations_.get()) {
    if (!ids.contains(destination.id)) continue;
    if (auto service = destination.service()) chosen.push_back(std::move(*service));
  }
  return chosen;
}

// Uses the same services() as goLive(), so the sizes offered belong to the destinations that the
// request will carry. The upload may be absent when no check has succeeded yet.
OutputKit::StreamChoice::Offer ServiceSession::offer(const std::set<std::string>& ids) const {
  std::vector<OutputKit::StreamChoice::Destination> chosen;
  for (const OutputKit::StreamService& service : services(ids)) {
    chosen.push_back({service.id, service.name, service.largestSize});
  }
  return OutputKit::StreamChoice::offer(upload_.get(), runner_.engine().renderer().canvas(),
                                        chosen);
}

std::optional<std::string> ServiceSession::offerSentence(const std::set<std::string>& ids) const {
  return offer(ids).sentence;
}

std::optional<std::string> ServiceSession::offeredAbove1080(
    const std::set<std::string>& ids) const {
  const OutputKit::StreamChoice::Offer offered = offer(ids);
  // With no sizes, max_element would return the end iterator, which must not be dereferenced
  // below.
  if (offered.sizes.empty()) return std::nullopt;
  const auto largest = std::max_element(
      offered.sizes.begin(), offered.sizes.end(),
      [](const auto& left, const auto& right) { return left.second < right.second; });
  // With 1080p and 2160p offered, the largest is 2160p and its name is returned; with 1080p alone
  // there is nothing to return.
  if (largest->second <= OutputKit::OutputSize::p1080) return std::nullopt;
  return std::string(largest->second.name());
}

// Turns the operator's choice into one request and leaves the decision to the runner. Both
// outcomes are recorded with the same recording flag and count.
std::optional<std::string> ServiceSession::goLive(const std::string& name, bool record,
                                                  const std::set<std::string>& ids,
                                                  bool above1080, bool privateTest) {
  StreamEngine::GoLive request;
  request.name = name.empty() ? "Service" : name;
  request.record = record;
  request.destinations = services(ids);
  for (const auto& [id, size] : offer(ids).sizes) {
    // An offer of 2160p becomes 1080p unless `above1080` is set, when it stays 2160p; a size below
    // 1080p passes unchanged either way.
    request.ceilings.emplace(id, above1080 ? size : std::min(size, OutputKit::OutputSize::p1080));
  }
  request.privateTest = privateTest;
  // Counts what remains after filtering: three chosen ids, one of them a custom destination
  // without an address, count as 2.
  const auto count = static_cast<std::int64_t>(request.destinations.size());
  if (const std::optional<StreamEngine::RunnerRefusal> refusal = runner_.goLive(request)) {
    record_(Event::goLive(Event::GoLiveOutcome::refused, record, count));
    return refusal->sentence;
  }
  record_(Event::goLive(Event::GoLiveOutcome::started, record, count));
  return std::nullopt;
}

void ServiceSession::nextService(const std::string& name) {
  (void)runner_.nextService(name.empty() ? "Next service" : name);
}

void ServiceSession::end(std::function<void()> done) {
  // Recorded when the end is asked for, not when the outputs have stopped.
  record_(Event::serviceEnded());
  runner_.end(std::move(done));
}

std::string ServiceSession::endQuestion() const {
  // Streaming is asked about first, so a service that does both warns that the recording stops
  // too. An open run with neither output gets the plain question about the service.
  if (isStreaming()) return isRecording() ? "End the stream? Recording stops too." : "End the stream?";
  return isRecording() ? "Stop recording and end the service?" : "End the service?";
}

std::optional<std::string> ServiceSession::quitQuestion(bool dontAsk, bool sending) const {
  // An open run without a recorder counts as live even when no stream output exists. Streaming and
  // recording together also give this sentence; recording alone falls to the next one.
  if (isStreaming() || (isLive() && !isRecording())) return "You are live. Quit anyway?";
  if (isRecording()) return "You are recording. Quit anyway?";
  return idleQuitQuestion(dontAsk, sending);
}

std::optional<std::string> ServiceSession::idleQuitQuestion(bool dontAsk, bool sending) {
  // Tested before `dontAsk`, so with both true the question about the sermon is still asked.
  if (sending) return "Your sermon is still being sent. Quit anyway?";
  if (dontAsk) return std::nullopt;
  return "Quit Tessary?";
}

}  // namespace Studio
