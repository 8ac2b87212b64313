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
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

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

template <class Number>
bool parse(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

int usage() {
  std::cerr << "usage: studio_harness live|carry-on <church folder> <rtmp port> <stream key> "
               "[seconds]\n";
  return 2;
}

void sayUsage(const Telemetry::TelemetryEvent& event) {
  std::cout << "usage " << event.name() << " " << Telemetry::jsonObject(event.properties()).dump()
            << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) return usage();
  const std::string_view mode = argv[1];
  if (mode != "live" && mode != "carry-on") return usage();
  std::uint16_t port = 0;
  int seconds = mode == "live" ? 120 : 30;
  if (!parse(argv[3], port) || port == 0) return usage();
  if (argc == 6 && (!parse(argv[5], seconds) || seconds < 1)) return usage();

  const std::filesystem::path root = argv[2];
  const Studio::Folders folders = StudioChurch::folders(root);
  SetupStore::Defaults defaults(StudioChurch::defaultsFile(root));
  // The stream key lives only as long as this program, as in a keyring nobody else reads.
  const Studio::SecretStore keys = Studio::SecretStore::memory();
  if (!keys.save(argv[4], StudioChurch::destinationID)) return 2;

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
  return mode == "live" ? run.goLive(seconds) : run.carryOn(seconds);
}
