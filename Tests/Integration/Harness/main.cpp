// The service harness: one church's service over the real pipeline, as a program of its own so
// that a test can kill it mid-service and start it again over the same folders.
//
//   service_harness live <folders> <rtmp port> <stream key> [seconds]
//   service_harness carry-on <folders> <rtmp port> <stream key> [seconds]
//
// "live" goes live recording and streaming for the seconds given (120 unless told), "carry-on"
// carries on the service a killed "live" left behind (15 seconds unless told); both then end
// the service normally. Each prints its milestones on standard output; the exit status is 0
// when every check held, 1 when one failed and 2 for arguments it cannot use.
#include "Integration/Harness/HarnessArguments.h"
#include "Integration/Harness/HarnessRun.h"
#include "Integration/Pipeline/ServicePipeline.h"

int main(int argc, char** argv) {
  const auto arguments =
      ServiceHarness::HarnessArguments::parse(argc, argv, "service_harness", 120, 15);
  if (!arguments) return 2;
  ServiceHarness::ServicePipeline pipeline(
      {arguments->folder, arguments->port, arguments->key});
  ServiceHarness::HarnessRun run(pipeline);
  return arguments->live ? run.goLive(arguments->seconds) : run.carryOn(arguments->seconds);
}
