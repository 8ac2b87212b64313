// The studio harness: one church's service through the studio's own root and action objects,
// as a program of its own with no user interface, so that a test can kill it mid-service and
// start it again over the same folder.
//
//   studio_harness live <church folder> <rtmp port> <stream key> [seconds]
//   studio_harness carry-on <church folder> <rtmp port> <stream key> [seconds]
//
// The folder holds a church its test saved first (see `StudioChurch`). "live" goes live
// recording and streaming for the seconds given (120 unless told), "carry-on" carries on the
// service a killed "live" left behind and goes on to the next service (30 seconds unless told);
// both then end the service and shut the studio down. Each prints its milestones and every
// usage event ("usage <name> <properties>") on standard output; the exit status is 0 when every
// check held, 1 when one failed and 2 for arguments it cannot use.
#include <iostream>
#include <memory>
#include <string>

#include "Integration/Harness/HarnessArguments.h"
#include "Integration/Pipeline/FlashWatch.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Integration/StudioHarness/StudioChurch.h"
#include "Integration/StudioHarness/StudioRun.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/Rig.h"
#include "Telemetry/Values/TelemetryValue.h"

namespace {

using StudioHarness::StudioChurch;

void sayUsage(const Telemetry::TelemetryEvent& event) {
  std::cout << "usage " << event.name() << " " << Telemetry::jsonObject(event.properties()).dump()
            << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments =
      ServiceHarness::HarnessArguments::parse(argc, argv, "studio_harness", 120, 30);
  if (!arguments) return 2;
  const std::filesystem::path& root = arguments->folder;
  const Studio::Folders folders = StudioChurch::folders(root);
  SetupStore::Defaults defaults(StudioChurch::defaultsFile(root));
  // The stream key lives only as long as this program, as in a keyring nobody else reads.
  const Studio::SecretStore keys = Studio::SecretStore::memory();
  if (!keys.save(arguments->key, StudioChurch::destinationID)) return 2;

  Platform::LoopMainQueue main;
  const auto phase = std::make_shared<ServiceHarness::MarkerPhase>();
  const auto marked = [phase](std::shared_ptr<SoundKit::SoundEngine> sound) {
    return std::make_shared<ServiceHarness::MarkedInputs>(std::move(sound), phase);
  };
  const std::unique_ptr<Studio::Rig> rig = Studio::Rig::open(
      StudioChurch::account, StudioChurch::church, folders,
      std::make_shared<Studio::VolunteerLock>(keys, defaults), std::nullopt, marked, defaults,
      keys, true, StreamBase::CanvasSize::hd, main, sayUsage);
  rig->engine().bus().attach(std::make_shared<ServiceHarness::FlashWatch>(phase));

  StudioHarness::StudioRun run(*rig, folders, main, phase);
  return arguments->live ? run.goLive(arguments->seconds) : run.carryOn(arguments->seconds);
}
