#pragma once

#include "Integration/Harness/ServiceLines.h"
#include "Integration/Pipeline/ServicePipeline.h"

namespace ServiceHarness {

// One run of the service harness over a pipeline. It tells what happens on standard output,
// one line a milestone ("ready", "live", "setup as streamed kept", "ended" … beside those of
// `ServiceLines`), so that a test can follow it line by line.
class HarnessRun {
 public:
  explicit HarnessRun(ServicePipeline& pipeline);

  // A new service: live at 1080p, recording and streaming, for `seconds` (the test kills it
  // before), then ended normally; going live must have kept the setup as streamed. The exit
  // status: 0 when every check held.
  int goLive(double seconds);
  // Carries on the interrupted service the folders hold, runs it for `seconds` and ends it.
  int carryOn(double seconds);

 private:
  // Launches the pipeline and runs the loop until the runner is ready; false when it never is.
  bool launch();
  // Runs the service for `seconds`, checking each second.
  void runFor(double seconds, bool recording, bool streaming);
  // Ends the run; the exit status.
  int finish();

  ServicePipeline& pipeline_;
  ServiceLines lines_;
};

}  // namespace ServiceHarness
