/*
 * Follows a running service second by second and prints what is new about it. Each tick reads the
 * runner and the crash journal, compares them with what was already said, and prints only the
 * differences before a closing line with the seconds gone. The memory of what was said lives in
 * the object, so one instance must span the whole run, even when the service changes recorders.
 */
#include "Integration/Harness/ServiceLines.h"

#include <algorithm>
#include <iostream>

#include "StreamEngine/Recovery/Recovery.h"

namespace ServiceHarness {
namespace {

// The inputs need a moment after going live before the tap has looked at a picture and the
// sound engine has heard the tone.
constexpr int settlingSeconds = 2;

}  // namespace

// The runner is kept by reference and must outlive this object; the phase function is called again
// each time the phase is asked for.
ServiceLines::ServiceLines(StreamEngine::ServiceRunner& runner,
                           const std::filesystem::path& journal, Phase phase)
    : runner_(runner),
      journal_(journal, StreamEngine::ServiceRunner::journalHeartbeat),
      phase_(std::move(phase)) {}

void ServiceLines::say(const std::string& line) { std::cout << line << std::endl; }

void ServiceLines::fail(const std::string& why) {
  failed_ = true;
  say("failure: " + why);
}

void ServiceLines::everySecond(HealthCheck& check) {
  ++seconds_;
  if (runner_.recorder()) {
    for (const std::filesystem::path& part : runner_.recorder()->status().parts) {
      if (partsSaid_.insert(part).second) say("part " + part.string());
    }
  }
  const auto entry = journal_.unfinished(StreamEngine::Recovery::offeredFor, Platform::Date::now());
  // Compared with the last number said, so a journal that moves from part 1 to part 2 gives a
  // second line.
  if (entry && entry->recording && entry->part && entry->part != journalPart_) {
    journalPart_ = entry->part;
    say("journal part " + std::to_string(*entry->part));
  }
  // Said once, for the first entry that names destinations; the names are parted by commas.
  if (entry && !entry->destinations.empty() && !journalStreams_) {
    journalStreams_ = true;
    std::string names;
    for (const std::string& name : entry->destinations) names += (names.empty() ? "" : ", ") + name;
    say("journal streams to " + names);
  }
  if (seconds_ > settlingSeconds) {
    for (const std::string& problem : check.problems(runner_.readings())) {
      fail("second " + std::to_string(seconds_) + ": " + problem);
    }
  }
  sayDrops();
  sayPhase();
  say("live for " + std::to_string(seconds_) + " s");
}

void ServiceLines::sayPhase() {
  const std::optional<double> phase = phase_();
  if (!phase || phaseSaid_) return;
  phaseSaid_ = true;
  say("marker phase " + std::to_string(*phase * 1000) + " ms");
}

void ServiceLines::sayDrops() {
  const std::shared_ptr<OutputKit::Recorder> recorder = runner_.recorder();
  // Looked up by pointer, so a recorder still in use is not added again and its drops are not
  // counted twice.
  if (recorder && std::find(recorders_.begin(), recorders_.end(), recorder) == recorders_.end()) {
    recorders_.push_back(recorder);
  }
  // Replaced only by another stream output: when the runner has none any more, the last one stays
  // readable.
  if (runner_.streamOutput()) stream_ = runner_.streamOutput();
  std::int64_t recorded = 0;
  // A first recorder with 2 drops and a second with 1 are said as 3.
  for (const auto& each : recorders_) recorded += each->status().droppedPictures;
  if (recorded != recorderDrops_) {
    recorderDrops_ = recorded;
    say("recorder dropped " + std::to_string(recorderDrops_));
  }
  if (!stream_) return;
  const OutputKit::StreamOutput::Status status = stream_->status();
  std::int64_t streamed = status.droppedBeforeEncoder;
  for (const OutputKit::DestinationStatus& destination : status.destinations) {
    streamed += destination.droppedPictures;
  }
  if (streamed != streamDrops_) {
    streamDrops_ = streamed;
    say("stream dropped " + std::to_string(streamDrops_));
  }
}

}  // namespace ServiceHarness
