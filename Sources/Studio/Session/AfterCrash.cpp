/*
 * Mirrors the recovery's offer in an observable and turns the operator's choice into calls on the
 * runner. Carrying on ends in one of two ways: a run is open and the carried result is stored for
 * the banner, or none is and the first problem is stored as the refusal. The banner's lines
 * combine that stored result with the stream output's status at the moment of reading, so they
 * change as destinations connect.
 */
#include "Studio/Session/AfterCrash.h"

#include <algorithm>
#include <set>

#include "SupportKit/Words.h"

namespace Studio {

namespace {

// The destinations of the runner's stream output now; none without one.
std::vector<OutputKit::DestinationStatus> streamed(const StreamEngine::ServiceRunner& runner) {
  if (!runner.streamOutput()) return {};
  return runner.streamOutput()->status().destinations;
}

}  // namespace

AfterCrash::AfterCrash(StreamEngine::ServiceRunner& runner, DateWriting writing)
    : runner_(runner), writing_(std::move(writing)) {
  refresh();
}

void AfterCrash::refresh() { offer_.set(runner_.recovery().offer()); }

std::vector<std::string> AfterCrash::carryOn() {
  if (!offer()) return {};
  // A copy, because the refresh below replaces the offer, and the part and destinations are still
  // needed after it.
  const Offer kept = *offer();
  std::vector<std::string> problems = runner_.carryOn();
  refresh();
  if (!runner_.run()) {
    // An earlier carried result stays as it was. With no problems reported there is no reason to
    // show, so the refusal is empty.
    refused_.set(problems.empty() ? std::nullopt : std::optional(problems.front()));
    return problems;
  }
  refused_.set(std::nullopt);

  Carried carried;
  // The part is set only if the old service was recording and the runner has a recorder now.
  if (runner_.recorder() && kept.entry.recording) carried.part = kept.nextPart();
  const std::vector<OutputKit::DestinationStatus> links = streamed(runner_);
  for (const Destination& destination : kept.destinations()) {
    const bool linked = std::ranges::any_of(
        links, [&](const OutputKit::DestinationStatus& link) { return link.id == destination.id; });
    if (linked) carried.destinations.push_back(destination);
  }
  carried.problems = problems;
  carried_.set(std::move(carried));
  return problems;
}

void AfterCrash::startFresh() {
  // The dismissal comes before the refresh, which would otherwise read the declined offer back.
  runner_.recovery().dismiss();
  refused_.set(std::nullopt);
  refresh();
}

std::vector<std::string> AfterCrash::carriedLines() const {
  if (!carried()) return {};
  std::vector<std::string> lines;
  if (carried()->part) {
    lines.push_back("Recording continues as part " + std::to_string(*carried()->part) + ".");
  }
  const std::vector<OutputKit::DestinationStatus> links = streamed(runner_);
  std::vector<std::string> reconnected;
  for (const Destination& destination : carried()->destinations) {
    const bool running = std::ranges::any_of(links, [&](const OutputKit::DestinationStatus& link) {
      return link.id == destination.id && link.state == OutputKit::OutputState::running();
    });
    if (running) reconnected.push_back(destination.name);
  }
  if (!reconnected.empty()) lines.push_back(SupportKit::Words::list(reconnected) + " reconnected.");
  const std::set<std::string> back(reconnected.begin(), reconnected.end());
  // Whatever is not running counts as reconnecting, including a destination whose link has gone
  // since. Of three carried with one running, two are left and the line says "are"; with one left
  // it says "is".
  std::vector<std::string> reconnecting;
  for (const Destination& destination : carried()->destinations) {
    if (!back.contains(destination.name)) reconnecting.push_back(destination.name);
  }
  if (!reconnecting.empty()) {
    lines.push_back(SupportKit::Words::list(reconnecting) +
                    (reconnecting.size() == 1 ? " is" : " are") + " reconnecting.");
  }
  lines.insert(lines.end(), carried()->problems.begin(), carried()->problems.end());
  return lines;
}

}  // namespace Studio
