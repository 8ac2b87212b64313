#include "Integration/Harness/HarnessRun.h"

#include <iostream>
#include <memory>

#include "Integration/Harness/AsStreamedCheck.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "OutputKit/Recorder/Repair.h"
#include "StreamEngine/Recovery/Recovery.h"

namespace ServiceHarness {
namespace {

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
      lines_(pipeline.runner(), pipeline.place().journal, [&pipeline] {
        return pipeline.markerPhase();
      }) {}

int HarnessRun::goLive(double seconds) {
  if (!launch()) return finish();
  pipeline_.putOnLive(HarnessChurch::welcome);
  pipeline_.putInNext(HarnessChurch::sermon);
  // The tone beeps once the program has shown a flash: the service begins with both, once the
  // program shows the flash where it will go on showing it.
  if (!pipeline_.runUntil([this] { return pipeline_.markerPhaseIsSteady(); }, phaseLimit)) {
    lines_.fail("the program never showed the marker's flash twice in the same place");
    return finish();
  }
  lines_.sayPhase();
  if (const auto refusal =
          pipeline_.goLive(true, {pipeline_.destination()}, OutputKit::OutputSize::p1080)) {
    lines_.fail("going live was refused: " + refusal->sentence);
    return finish();
  }
  lines_.say("live");
  const std::vector<std::string> asStreamed = asStreamedProblems(pipeline_);
  for (const std::string& problem : asStreamed) lines_.fail(problem);
  if (asStreamed.empty()) lines_.say("setup as streamed kept");
  runFor(seconds, true, true);
  return finish();
}

int HarnessRun::carryOn(double seconds) {
  StreamEngine::ServiceRunner& runner = pipeline_.runner();
  const std::optional<StreamEngine::Recovery::Offer> offered = runner.recovery().offer();
  if (!offered) {
    lines_.fail("there is no service to carry on");
    return finish();
  }
  lines_.say("offer says " + offered->sentence());
  if (!launch()) return finish();
  const std::optional<StreamEngine::Recovery::Offer> offer = runner.recovery().offer();
  if (!offer || !offer->ready) {
    lines_.fail("the offer is not ready once the runner is");
    return finish();
  }
  const SupportKit::CrashJournal::Entry& entry = offer->entry;
  const std::vector<std::string> sentences = runner.carryOn();
  if (!sentences.empty()) lines_.fail("carrying on said: " + joined(sentences));
  lines_.say("carried on");

  if (!runner.run() || runner.run()->id != entry.run) lines_.fail("the run did not keep its id");
  // The recorder begins its part on its own queue.
  const auto part = [&runner]() -> std::optional<int> {
    return runner.recorder() ? runner.recorder()->status().part : std::nullopt;
  };
  pipeline_.runUntil([&part] { return part().has_value(); }, partLimit);
  if (part() != entry.part.value_or(1) + 1) lines_.fail("the recording did not go on with the next part");
  if (!runner.streamOutput()) lines_.fail("the stream did not start again");
  const SceneCore::CoreState& state = runner.controller().state();
  if (!entry.scene || state.live.side.composition.scene != StreamBase::SceneID(*entry.scene)) {
    lines_.fail("Live did not get its scene back");
  }
  if (!entry.next || state.next != StreamBase::SceneID(*entry.next)) {
    lines_.fail("Next did not get its scene back");
  }
  lines_.say("live");
  runFor(seconds, true, true);
  return finish();
}

bool HarnessRun::launch() {
  StreamEngine::ServiceRunner& runner = pipeline_.runner();
  const auto ready = std::make_shared<bool>(false);
  pipeline_.launch([this, ready, &runner] {
    *ready = true;
    const auto offer = runner.recovery().offer();
    if (offer && offer->ready) lines_.say("offer ready");
    if (runner.isReady()) lines_.say("ready");
  });
  // The repair runs on its own queues and comes back through the loop, which has not run yet.
  if (const auto offer = runner.recovery().offer(); offer && offer->ready) {
    lines_.fail("the offer was ready before the repair returned");
  }
  if (!pipeline_.runUntil([ready] { return *ready; }, launchLimit)) {
    lines_.fail("the runner never became ready");
    return false;
  }
  return true;
}

void HarnessRun::runFor(double seconds, bool recording, bool streaming) {
  HealthCheck check(recording, streaming);
  const Platform::RepeatingTimer timer =
      pipeline_.main().repeating(1, [this, &check] { lines_.everySecond(check); });
  pipeline_.runUntil([this, seconds] { return lines_.seconds() >= seconds; }, seconds + 5);
}

int HarnessRun::finish() {
  lines_.sayDrops();
  if (pipeline_.runner().run()) {
    if (pipeline_.end()) {
      lines_.say("ended");
    } else {
      lines_.fail("the outputs did not stop in time");
    }
  }
  pipeline_.shutdown();
  lines_.sayDrops();
  // As a studio stays open after the service, the recorder's rewrap of what a crash left
  // unfinished gets its time before the program ends.
  const std::filesystem::path& recordings = pipeline_.place().recordings;
  if (pipeline_.runUntil([&] { return OutputKit::Repair::unfinished(recordings).empty(); },
                         tidyLimit)) {
    lines_.say("tidied");
  } else {
    lines_.fail("parts are still unfinished");
  }
  return lines_.failed() ? 1 : 0;
}

}  // namespace ServiceHarness
