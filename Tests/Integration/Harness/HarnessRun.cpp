/*
 * Drives one service from launch to exit status, either a new one or one carried on after an
 * interruption. Both ways launch the pipeline, bring the service on, let a one-second timer check
 * and report it, and leave through the same ending, whatever failed before. Waiting is done by
 * running the pipeline's loop under a time limit, so callbacks and timers go on arriving
 * meanwhile. A failed check is said at once and remembered, and it turns the exit status to 1 at
 * the end.
 */
#include "Integration/Harness/HarnessRun.h"

#include <iostream>
#include <memory>

#include "Integration/Harness/AsStreamedCheck.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "OutputKit/Recorder/Repair.h"
#include "StreamEngine/Recovery/Recovery.h"

namespace ServiceHarness {
namespace {

// The inputs need a moment after going live before the tap has looked at a picture and the
// sound engine has heard the tone.
constexpr int settlingSeconds = 2;
// Limits in seconds for the waits below, so that a step that never comes ends as a failure and not
// as a harness that hangs.
constexpr double launchLimit = 60;
constexpr double tidyLimit = 60;
constexpr double partLimit = 10;
// A flash a second; a slow machine may take a few to bring the first scene on.
constexpr double phaseLimit = 30;

std::string joined(const std::vector<std::string>& sentences) {
  std::string text;
  for (const std::string& sentence : sentences) text += (text.empty() ? "" : " | ") + sentence;
  return text;
}

}  // namespace

HarnessRun::HarnessRun(ServicePipeline& pipeline)
    : pipeline_(pipeline),
      journal_(pipeline.place().journal, StreamEngine::ServiceRunner::journalHeartbeat) {}

// Even the early exits go through `finish()`, so the pipeline is shut down and the status is right
// whichever step failed.
int HarnessRun::goLive(double seconds) {
  if (!launch()) return finish();
  pipeline_.putOnLive(HarnessChurch::welcome);
  pipeline_.putInNext(HarnessChurch::sermon);
  // The tone beeps once the program has shown a flash: the service begins with both, once the
  // program shows the flash where it will go on showing it.
  if (!pipeline_.runUntil([this] { return pipeline_.markerPhaseIsSteady(); }, phaseLimit)) {
    fail("the program never showed the marker's flash twice in the same place");
    return finish();
  }
  // Said before going live; once a phase has been said, the calls made each second stay silent.
  sayPhase();
  if (const auto refusal =
          pipeline_.goLive(true, {pipeline_.destination()}, OutputKit::OutputSize::p1080)) {
    fail("going live was refused: " + refusal->sentence);
    return finish();
  }
  say("live");
  const std::vector<std::string> asStreamed = asStreamedProblems(pipeline_);
  for (const std::string& problem : asStreamed) fail(problem);
  if (asStreamed.empty()) say("setup as streamed kept");
  runFor(seconds, true, true);
  return finish();
}

int HarnessRun::carryOn(double seconds) {
  StreamEngine::ServiceRunner& runner = pipeline_.runner();
  // Asked twice: here, before the launch, only to learn that a service can be carried on, and
  // again after it, when the offer must also be ready.
  const std::optional<StreamEngine::Recovery::Offer> offered = runner.recovery().offer();
  if (!offered) {
    fail("there is no service to carry on");
    return finish();
  }
  say("offer says " + offered->sentence());
  if (!launch()) return finish();
  const std::optional<StreamEngine::Recovery::Offer> offer = runner.recovery().offer();
  if (!offer || !offer->ready) {
    fail("the offer is not ready once the runner is");
    return finish();
  }
  // Refers into the local `offer`, taken before carrying on, so the checks below compare the
  // resumed service with what was offered.
  const SupportKit::CrashJournal::Entry& entry = offer->entry;
  // From here on a failure does not return: the remaining checks still run, and one run tells all
  // that went wrong.
  const std::vector<std::string> sentences = runner.carryOn();
  if (!sentences.empty()) fail("carrying on said: " + joined(sentences));
  say("carried on");

  if (!runner.run() || runner.run()->id != entry.run) fail("the run did not keep its id");
  // The recorder begins its part on its own queue.
  const auto part = [&runner]() -> std::optional<int> {
    return runner.recorder() ? runner.recorder()->status().part : std::nullopt;
  };
  // The result is not needed: if the wait runs out, `part()` is still empty, and an empty optional
  // is unequal to the expected number below.
  pipeline_.runUntil([&part] { return part().has_value(); }, partLimit);
  // A journal that named part 1 must be followed by part 2; an entry without a part counts as 1.
  if (part() != entry.part.value_or(1) + 1) fail("the recording did not go on with the next part");
  if (!runner.streamOutput()) fail("the stream did not start again");
  const SceneCore::CoreState& state = runner.controller().state();
  // An entry that names no scene fails too, as the service always goes live with one on each side.
  if (!entry.scene || state.live.side.composition.scene != StreamBase::SceneID(*entry.scene)) {
    fail("Live did not get its scene back");
  }
  if (!entry.next || state.next != StreamBase::SceneID(*entry.next)) {
    fail("Next did not get its scene back");
  }
  say("live");
  runFor(seconds, true, true);
  return finish();
}

void HarnessRun::say(const std::string& line) { std::cout << line << std::endl; }

// The flag is never cleared, so later successes do not hide an earlier failure.
void HarnessRun::fail(const std::string& why) {
  failed_ = true;
  say("failure: " + why);
}

bool HarnessRun::launch() {
  StreamEngine::ServiceRunner& runner = pipeline_.runner();
  // Shared with the callback, which may still come after the wait below has given up and this
  // function has returned; a plain local would be gone by then.
  const auto ready = std::make_shared<bool>(false);
  pipeline_.launch([this, ready, &runner] {
    *ready = true;
    const auto offer = runner.recovery().offer();
    if (offer && offer->ready) say("offer ready");
    if (runner.isReady()) say("ready");
  });
  // The repair runs on its own queues and comes back through the loop, which has not run yet.
  if (const auto offer = runner.recovery().offer(); offer && offer->ready) {
    fail("the offer was ready before the repair returned");
  }
  if (!pipeline_.runUntil([ready] { return *ready; }, launchLimit)) {
    fail("the runner never became ready");
    return false;
  }
  return true;
}

// The run's length is counted in timer ticks. The five seconds on top give late ticks room: a run
// of 20 stops waiting after 25 at the latest.
void HarnessRun::runFor(double seconds, bool recording, bool streaming) {
  HealthCheck check(recording, streaming);
  // Declared after `check`, so it is destroyed before the object its callback refers to.
  const Platform::RepeatingTimer timer =
      pipeline_.main().repeating(1, [this, &check] { everySecond(check); });
  pipeline_.runUntil([this, seconds] { return seconds_ >= seconds; }, seconds + 5);
}

void HarnessRun::everySecond(HealthCheck& check) {
  ++seconds_;
  StreamEngine::ServiceRunner& runner = pipeline_.runner();
  if (runner.recorder()) {
    for (const std::filesystem::path& part : runner.recorder()->status().parts) {
      // `status().parts` is read anew each second; the set lets each path be said once.
      if (partsSaid_.insert(part).second) say("part " + part.string());
    }
  }
  const auto entry = journal_.unfinished(StreamEngine::Recovery::offeredFor, Platform::Date::now());
  // Said when the number differs from the last one said, so a journal that stays at part 1 gives
  // one line.
  if (entry && entry->recording && entry->part && entry->part != journalPart_) {
    journalPart_ = entry->part;
    say("journal part " + std::to_string(*entry->part));
  }
  const StreamEngine::EngineReadings readings = runner.readings();
  // Seconds 1 and 2 are left out; the first readings judged are those of second 3.
  if (seconds_ > settlingSeconds) {
    for (const std::string& problem : check.problems(readings)) {
      fail("second " + std::to_string(seconds_) + ": " + problem);
    }
  }
  sayDrops(runner.recorder(), runner.streamOutput());
  sayPhase();
  say("live for " + std::to_string(seconds_) + " s");
}

void HarnessRun::sayPhase() {
  const std::optional<double> phase = pipeline_.markerPhase();
  if (!phase || phaseSaid_) return;
  phaseSaid_ = true;
  // The phase is in seconds: 0.0032 is said as 3.2 ms.
  say("marker phase " + std::to_string(*phase * 1000) + " ms");
}

void HarnessRun::sayDrops(const std::shared_ptr<OutputKit::Recorder>& recorder,
                          const std::shared_ptr<OutputKit::StreamOutput>& stream) {
  if (recorder && recorder->status().droppedPictures != recorderDrops_) {
    recorderDrops_ = recorder->status().droppedPictures;
    say("recorder dropped " + std::to_string(recorderDrops_));
  }
  if (!stream) return;
  const OutputKit::StreamOutput::Status status = stream->status();
  // Adds the pictures lost before the encoder to those lost at each destination: 2 before it and 1
  // at each of two destinations make 4.
  std::int64_t dropped = status.droppedBeforeEncoder;
  for (const OutputKit::DestinationStatus& destination : status.destinations) {
    dropped += destination.droppedPictures;
  }
  if (dropped != streamDrops_) {
    streamDrops_ = dropped;
    say("stream dropped " + std::to_string(streamDrops_));
  }
}

int HarnessRun::finish() {
  // Held, so that their last counts can be read once they have stopped.
  const std::shared_ptr<OutputKit::Recorder> recorder = pipeline_.runner().recorder();
  const std::shared_ptr<OutputKit::StreamOutput> stream = pipeline_.runner().streamOutput();
  // No run exists when the service never went live; there is then nothing to end, but the shutdown
  // and the tidying still follow.
  if (pipeline_.runner().run()) {
    if (pipeline_.end()) {
      say("ended");
    } else {
      fail("the outputs did not stop in time");
    }
  }
  pipeline_.shutdown();
  // Comes after the shutdown so that pictures dropped while stopping are counted as well.
  sayDrops(recorder, stream);
  // As a studio stays open after the service, the recorder's rewrap of what a crash left
  // unfinished gets its time before the program ends.
  const std::filesystem::path& recordings = pipeline_.place().recordings;
  if (pipeline_.runUntil([&] { return OutputKit::Repair::unfinished(recordings).empty(); },
                         tidyLimit)) {
    say("tidied");
  } else {
    fail("parts are still unfinished");
  }
  return failed_ ? 1 : 0;
}

}  // namespace ServiceHarness
