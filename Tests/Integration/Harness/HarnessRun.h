#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "Integration/Harness/HealthCheck.h"
#include "Integration/Pipeline/ServicePipeline.h"
#include "SupportKit/CrashJournal.h"

namespace ServiceHarness {

// One run of the service harness over a pipeline. It tells what happens on standard output,
// one line a milestone ("ready", "live", "setup as streamed kept", "journal part 1", "live for
// 7 s", "ended" …), the pictures the outputs dropped under load ("recorder dropped 2", "stream
// dropped 3") and "failure: …" for every check that does not hold, so that a test can follow it
// line by line.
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
  void say(const std::string& line);
  void fail(const std::string& why);
  // Launches the pipeline and runs the loop until the runner is ready; false when it never is.
  bool launch();
  // Runs the service for `seconds`, checking each second.
  void runFor(double seconds, bool recording, bool streaming);
  void everySecond(HealthCheck& check);
  // Says once where the program shows the marker's flash, when it is known.
  void sayPhase();
  // Says how many pictures the outputs have dropped, when that changed.
  void sayDrops(const std::shared_ptr<OutputKit::Recorder>& recorder,
                const std::shared_ptr<OutputKit::StreamOutput>& stream);
  // Ends the run; the exit status.
  int finish();

  ServicePipeline& pipeline_;
  const SupportKit::CrashJournal journal_;
  int seconds_ = 0;
  bool phaseSaid_ = false;
  std::optional<std::int64_t> journalPart_;
  std::set<std::filesystem::path> partsSaid_;
  std::int64_t recorderDrops_ = 0;
  std::int64_t streamDrops_ = 0;
  bool failed_ = false;
};

}  // namespace ServiceHarness
