#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/EngineFixtures.h"
#include "Studio/Session/Rig.h"

// The church's real studio the clip pages play recordings beside: opened the way the app opens
// it, with no inputs, over a folder of the test's, on the test's own main queue (a manual one,
// or Qt's). The players read from it only whether the church is live.
namespace ClipsPageFixtures {

class ClipsStudio {
 public:
  ClipsStudio(Platform::MainQueue& main, const std::filesystem::path& folder)
      : folders_{folder / "Tessary", folder / "Recordings"},
        defaults_(folder / "defaults.json"),
        lock_(std::make_shared<Studio::VolunteerLock>(Studio::SecretStore::memory(), defaults_)),
        rig_(Studio::Rig::open(
            "Clip tests", "St Anne's", folders_, lock_, std::nullopt,
            [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker_; }, defaults_,
            Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
            [](const Telemetry::TelemetryEvent&) {})) {}
  ~ClipsStudio() { rig_->shutdown(); }
  ClipsStudio(const ClipsStudio&) = delete;
  ClipsStudio& operator=(const ClipsStudio&) = delete;

  Studio::Rig& rig() const { return *rig_; }
  // Where the studio records.
  const std::filesystem::path& recordings() const { return folders_.recordings; }

 private:
  const Studio::Folders folders_;
  SetupStore::Defaults defaults_;
  std::shared_ptr<Studio::VolunteerLock> lock_;
  std::shared_ptr<EngineFixtures::ScriptedInputMaker> maker_ =
      std::make_shared<EngineFixtures::ScriptedInputMaker>();
  std::unique_ptr<Studio::Rig> rig_;
};

}  // namespace ClipsPageFixtures
