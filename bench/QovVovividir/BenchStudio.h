#pragma once

#include <memory>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/Week/ChurchWeek.h"
#include "Studio/Session/Rig.h"
#include "Support/TemporaryFolder.h"

namespace ViewBenchmarks {

// A church's studio opened as the app opens it, with that show as its week and those inputs
// in its catalogue, over the engine's real renderer, with scripted inputs in a temporary
// folder.
struct BenchStudio {
  BenchStudio(const SceneCore::SceneSetup& show, Studio::SavedInputs::List inputs) {
    {
      SetupStore::SetupStore store(folders.setups(), "Bench", "St Anne's", Studio::Rig::kinds(),
                                   [] { return false; }, nullptr, "UTC");
      StreamEngine::ChurchWeek week(store, 1, main);
      week.save(show);
      week.flush();
    }
    rig = Studio::Rig::open(
        "Bench", "St Anne's", folders, lock, std::move(inputs),
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults,
        Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
        [](const Telemetry::TelemetryEvent&) {});
    RunnerFixtures::eventually(main, [&] { return rig->isLaunched(); });
  }
  ~BenchStudio() { rig->shutdown(); }

  TestSupport::TemporaryFolder folder;
  const Studio::Folders folders{folder / "Tessary", folder / "Recordings"};
  Platform::ManualMainQueue main;
  SetupStore::Defaults defaults{folder / "defaults.json"};
  std::shared_ptr<Studio::VolunteerLock> lock =
      std::make_shared<Studio::VolunteerLock>(Studio::SecretStore::memory(), defaults);
  std::shared_ptr<EngineFixtures::ScriptedInputMaker> maker =
      std::make_shared<EngineFixtures::ScriptedInputMaker>();
  std::unique_ptr<Studio::Rig> rig;
};

}  // namespace ViewBenchmarks
