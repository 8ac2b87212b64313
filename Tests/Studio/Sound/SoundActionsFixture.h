#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SetupStore/MemoryPreferences.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Sound/SoundActions.h"
#include "../Support/InputActionsFixture.h"

// The sound actions of the input actions' church (its sound inputs the desk "mic" and the app's
// sound "app", its web page "page"), with their preferences in memory and the engine listening
// through the sound server a test names: by default one that does not exist.
namespace SoundActionsFixtures {

using namespace InputActionsFixtures;
using Studio::SoundActions;

inline const std::string noServer = "unix:/nonexistent/tessary/native";

class SoundActionsTest : public InputActionsTest {
 protected:
  void SetUp() override {
    InputActionsTest::SetUp();
    listenThrough(noServer);
  }
  void TearDown() override {
    sound.reset();
    InputActionsTest::TearDown();
  }

  // The studio opened again over an engine that listens through that server, its inputs made
  // by `maker`.
  void listenThrough(const std::string& server) {
    sound.reset();
    actions.reset();
    runner.reset();
    StreamEngine::EngineSettings settings;
    settings.soundServer = server;
    engine = EngineFixtures::EngineTest::make(settings);
    engine->setSources(Studio::SavedInputs::registry(churchList()));
    open(RunnerFixtures::typedShow());
    controller().setSound(Studio::SavedInputs::soundPage(churchList()));
    make(churchList(), inputs.get());
    remake();
  }

  // New sound actions over the preferences as they are now.
  void remake() {
    sound.reset();
    sound = std::make_unique<SoundActions>(*runner, *actions, preferences, main, say);
  }

  // The sound settings the week's setup holds now; none before the first save.
  std::optional<SoundKit::SoundSettings> savedSound() { return week->load().sound; }

  SetupStore::MemoryPreferences preferences;
  std::unique_ptr<SoundActions> sound;
};

}  // namespace SoundActionsFixtures
