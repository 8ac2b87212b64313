#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/Runner/RunnerFixtures.h"
#include "Studio/Session/Rig.h"
#include "Studio/Support/InputActionsFixture.h"
#include "Support/TemporaryFolder.h"
#include "Telemetry/Values/TelemetryEvent.h"

// A church's studio opened through the rig over real parts in a temporary folder: its setup
// store, per-computer defaults, carry-on journal, recordings and the engine with the studio's
// own host tickers. Only the inputs are scripted (no capture device exists here) and the usage
// events are kept in a list; the main queue is a manual one the test runs.
namespace RigFixtures {

using EngineFixtures::ScriptedInputMaker;
using SceneCore::ProgramOperation;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Studio::Rig;
using Studio::SavedInput;
using Kind = Studio::SavedInput::Kind;

// The sources the church show's scenes draw, and a sound desk.
inline Studio::SavedInputs::List churchInputs() {
  using InputActionsFixtures::record;
  return {record("camA", "Front camera", Kind::camera, "video0", "video0"),
          record("camB", "Side camera", Kind::camera, "video1", "video1"),
          record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)};
}

class RigTest : public ::testing::Test {
 protected:
  static constexpr const char* account = "Rig tests";
  static constexpr const char* church = "St Anne's";

  void TearDown() override {
    if (rig) rig->shutdown();
    rig.reset();
  }

  // Opens the church's studio the way the app does, with the inputs given stored first.
  void open(std::optional<Studio::SavedInputs::List> saved = churchInputs(),
            bool everySecond = false,
            StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd) {
    rig = Rig::open(account, church, folders, lock, std::move(saved),
                    [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults,
                    Studio::SecretStore::memory(), everySecond, canvas, main,
                    [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); });
  }

  // The church's store as another program would open it, with the kinds given.
  std::unique_ptr<SetupStore::SetupStore> store(
      const std::vector<SetupStore::SetupKind>& kinds = Rig::kinds()) const {
    return std::make_unique<SetupStore::SetupStore>(
        folders.setups(), account, church, kinds, [] { return false; }, nullptr, "UTC");
  }

  // Saves the show as the church's week, as an earlier opening would have.
  void saveShow(const SceneCore::SceneSetup& show) {
    const auto saving = store();
    StreamEngine::ChurchWeek week(*saving, 1, main);
    week.save(show);
    week.flush();
    ASSERT_TRUE(week.problems().empty());
  }

  // Runs the main queue's due work until the condition holds: the engine and the runner answer
  // from threads of their own through it.
  bool eventually(const std::function<bool()>& condition) {
    return RunnerFixtures::eventually(main, condition);
  }

  std::optional<SceneCore::Refusal> send(const ProgramOperation& operation) {
    return rig->send(operation);
  }

  TestSupport::TemporaryFolder folder;
  const Studio::Folders folders{folder / "Tessary", folder / "Recordings"};
  Platform::ManualMainQueue main;
  SetupStore::Defaults defaults{folder / "defaults.json"};
  std::shared_ptr<Studio::VolunteerLock> lock =
      std::make_shared<Studio::VolunteerLock>(Studio::SecretStore::memory(), defaults);
  std::shared_ptr<ScriptedInputMaker> maker = std::make_shared<ScriptedInputMaker>();
  std::vector<Telemetry::TelemetryEvent> events;
  std::unique_ptr<Rig> rig;
};

}  // namespace RigFixtures
