#include "Integration/StudioHarness/StudioRun.h"

#include <chrono>
#include <string>

#include "Integration/Pipeline/HarnessChurch.h"
#include "Integration/StudioHarness/StudioChurch.h"
#include "OutputKit/Recorder/Repair.h"

namespace StudioHarness {
namespace {

using ServiceHarness::HarnessChurch;

constexpr double launchLimit = 60;
constexpr double endLimit = 30;
constexpr double tidyLimit = 60;
constexpr double partLimit = 10;
// A flash a second; a slow machine may take a few to bring the camera scene on.
constexpr double phaseLimit = 30;
}  // namespace

StudioRun::StudioRun(Studio::Rig& rig, const Studio::Folders& folders,
                     Platform::LoopMainQueue& main,
                     std::shared_ptr<const ServiceHarness::MarkerPhase> phase)
    : rig_(rig),
      folders_(folders),
      main_(main),
      phase_(std::move(phase)),
      lines_(rig.runner(), folders.place().journal, [phase = phase_] { return phase->seconds(); }) {}

int StudioRun::goLive(double seconds) {
  if (!launch()) return finish();
  if (rig_.name(rig_.state().next) != "Welcome") lines_.fail("Welcome is not in Next");
  expectNothingSaid("opening");
  // Before the service a camera scene goes on air, so that the program shows the marker, and
  // the tone knows where to beep, from the recording's first picture on: once the program shows
  // the flash where it will go on showing it.
  Studio::Switcher& switcher = rig_.switcher();
  switcher.putInNext(StreamBase::SceneID(HarnessChurch::sermon));
  switched("sermon in next");
  switcher.cut();
  switched("cut");
  if (!runUntil([this] { return phase_->steady(); }, phaseLimit)) {
    lines_.fail("the program never showed the marker's flash twice in the same place");
    return finish();
  }
  lines_.sayPhase();
  switcher.putInNext(StreamBase::SceneID(HarnessChurch::welcome));
  switched("welcome in next");
  if (const auto refusal = rig_.session().goLive("Sunday", true, {StudioChurch::destinationID},
                                                 false, false)) {
    lines_.fail("going live was refused: " + *refusal);
    return finish();
  }
  expectNothingSaid("going live");
  lines_.say("live");
  switcher.take();
  switched("took");
  runTo(seconds);
  return finish();
}

int StudioRun::carryOn(double seconds) {
  if (!launch()) return finish();
  Studio::AfterCrash& after = rig_.afterCrash();
  if (!after.offer()) {
    lines_.fail("there is no service to carry on");
    return finish();
  }
  for (const Studio::AfterCrash::Restore& row : after.restores()) {
    lines_.say("restore " + row.id + " " + row.value);
  }
  const SupportKit::CrashJournal::Entry entry = after.offer()->entry;
  after.press();
  if (after.refused()) lines_.fail("carrying on was refused: " + *after.refused());
  for (const std::string& line : after.carriedLines()) lines_.say("banner " + line);
  expectNothingSaid("carrying on");
  lines_.say("carried on");

  StreamEngine::ServiceRunner& runner = rig_.runner();
  if (!runner.run() || runner.run()->id != entry.run) lines_.fail("the run did not keep its id");
  // The recorder begins its part on its own queue.
  const auto part = [&runner]() -> std::optional<int> {
    return runner.recorder() ? runner.recorder()->status().part : std::nullopt;
  };
  runUntil([&part] { return part().has_value(); }, partLimit);
  if (part() != entry.part.value_or(1) + 1) {
    lines_.fail("the recording did not go on with the next part");
  }
  if (!runner.streamOutput()) lines_.fail("the stream did not start again");
  if (rig_.name(rig_.liveScene()) != "Welcome") lines_.fail("Live did not get Welcome back");
  lines_.say("live");

  runTo(seconds * 0.2);
  Studio::Switcher& switcher = rig_.switcher();
  switcher.putInNext(StreamBase::SceneID(HarnessChurch::sermon));
  switched("sermon in next");
  switcher.cut();
  switched("cut");
  runTo(seconds * 0.3);
  // The Holding slide covers the camera: the program shows no marker while it is on, which the
  // test allows for in the files that hold it.
  check_.expectPictureOnLive(false);
  const auto heldAt = std::chrono::steady_clock::now();
  switcher.hold();
  switched("held");
  runTo(seconds * 0.4);
  switcher.hold();
  switched("unheld");
  const std::chrono::duration<double> held = std::chrono::steady_clock::now() - heldAt;
  lines_.say("held for " + std::to_string(held.count()) + " s");
  runTo(seconds * 0.5);
  check_.expectPictureOnLive(true);
  rig_.session().nextService("Evening");
  expectNothingSaid("the next service");
  lines_.say("next service");
  runTo(seconds);
  return finish();
}

bool StudioRun::runUntil(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition() && std::chrono::steady_clock::now() < deadline) main_.runFor(0.05);
  return condition();
}

bool StudioRun::launch() {
  // The repair runs on its own queues and comes back through the loop, which has not run yet.
  if (const auto& offer = rig_.afterCrash().offer(); offer && offer->ready) {
    lines_.fail("the offer was ready before the repair returned");
  }
  if (!runUntil([this] { return rig_.isLaunched(); }, launchLimit)) {
    lines_.fail("the rig never launched");
    return false;
  }
  const auto& offer = rig_.afterCrash().offer();
  if (offer && offer->ready) lines_.say("offer ready");
  if (rig_.runner().isReady()) {
    lines_.say("ready");
  } else {
    lines_.fail("the runner is not ready once the rig has launched");
  }
  return true;
}

void StudioRun::runTo(double seconds) {
  const Platform::RepeatingTimer timer = main_.repeating(1, [this] {
    lines_.everySecond(check_);
    expectNoFix();
  });
  runUntil([this, seconds] { return lines_.seconds() >= seconds; },
           seconds - lines_.seconds() + 5);
}

void StudioRun::switched(const std::string& done) {
  if (rig_.said()) {
    lines_.fail("the studio said after " + done + ": " + *rig_.said());
  } else {
    lines_.say(done);
  }
}

void StudioRun::expectNothingSaid(const std::string& after) {
  if (rig_.said()) lines_.fail("after " + after + " the studio said: " + *rig_.said());
}

void StudioRun::expectNoFix() {
  for (const HealthWatch::Alarm& alarm : rig_.health().watch().alarms()) {
    if (alarm.proposal()) lines_.fail("the health board proposes a fix: " + alarm.sentence());
  }
}

int StudioRun::finish() {
  lines_.sayDrops();
  if (rig_.runner().run()) {
    // Held by the completion too, which may come after this returns.
    const auto ended = std::make_shared<bool>(false);
    rig_.session().end([ended] { *ended = true; });
    if (runUntil([&ended] { return *ended; }, endLimit)) {
      lines_.say("ended");
    } else {
      lines_.fail("the outputs did not stop in time");
    }
    expectNothingSaid("the end");
  }
  rig_.shutdown();
  lines_.sayDrops();
  // As a studio stays open after the service, the recorder's rewrap of what a crash left
  // unfinished gets its time before the program ends.
  if (runUntil([this] { return OutputKit::Repair::unfinished(folders_.recordings).empty(); },
               tidyLimit)) {
    lines_.say("tidied");
  } else {
    lines_.fail("parts are still unfinished");
  }
  return lines_.failed() ? 1 : 0;
}

}  // namespace StudioHarness
