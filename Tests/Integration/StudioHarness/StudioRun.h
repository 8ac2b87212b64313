#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Integration/Harness/HealthCheck.h"
#include "Integration/Harness/ServiceLines.h"
#include "Integration/Pipeline/MarkerPhase.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "Studio/Session/Rig.h"

namespace StudioHarness {

// One run of the studio harness over an opened rig, driven through the rig's own action
// objects as the live window drives them. Beside the lines of `ServiceLines` it says "ready",
// "offer ready", "restore <id> <value>" for each row of the carry-on offer, "banner <line>"
// for each line of the banner after carrying on, "carried on", "live", a line for each
// operation done ("took", "cut", "held", "unheld", "next service"), "ended", "tidied", and a
// "failure: …" for every check that does not hold: the message must be empty after each
// accepted action, and the health board must propose no fix.
class StudioRun {
 public:
  StudioRun(Studio::Rig& rig, const Studio::Folders& folders, Platform::LoopMainQueue& main,
            std::shared_ptr<const ServiceHarness::MarkerPhase> phase);

  // A new service: Welcome in Next, live recording and streaming to the church's destination,
  // Take; for `seconds` (the test kills it before), then ended. The exit status: 0 when every
  // check held.
  int goLive(double seconds);
  // Carries on the interrupted service the folders hold from the carry-on offer, then Next
  // Sermon, Cut, hold and unhold, the next service, each for a part of `seconds`, and the end.
  int carryOn(double seconds);

 private:
  bool runUntil(const std::function<bool()>& condition, double seconds);
  // Runs the rig's launch until it has handed on the carry-on offer; false when it never does.
  bool launch();
  // Runs the service until `seconds` have gone by since it went live, checking each second.
  void runTo(double seconds);
  // After a switcher's action: says `done` when it left no message, and fails when it left one
  // (the studio's send says a refusal there).
  void switched(const std::string& done);
  void expectNothingSaid(const std::string& after);
  // The health board's alarms that propose a fix fail: the church is set up right, so any such
  // alarm is the studio's own mistake, while the others tell of a machine's load.
  void expectNoFix();
  // Ends the service and shuts the rig down; the exit status.
  int finish();

  Studio::Rig& rig_;
  const Studio::Folders folders_;
  Platform::LoopMainQueue& main_;
  const std::shared_ptr<const ServiceHarness::MarkerPhase> phase_;
  ServiceHarness::ServiceLines lines_;
  ServiceHarness::HealthCheck check_{true, true};
};

}  // namespace StudioHarness
