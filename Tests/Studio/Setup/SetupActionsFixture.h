#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Support/InputActionsFixture.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "Platform/Observe/Observation.h"
#include "SetupStore/SetupStore.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Setup/SetupActions.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Support/FaultyFileSystem.h"

// The setup actions of a studio over the runner of the studio tests, with the real input
// actions, both keeping what they save in one setup store of the church (whose file system
// fails the saves a test asks to fail), and the device catalogue a test points at its own
// devices. Every change the observed fields announce is counted.
namespace SetupActionsFixtures {

using namespace StudioFixtures;
using InputActionsFixtures::record;
using InputKit::InputRole;
using Studio::InputActions;
using Studio::SavedInput;
using Studio::SavedInputs;
using Studio::SetupActions;
using Studio::SetupAnswers;
using Kind = Studio::SavedInput::Kind;
using List = std::vector<SavedInput>;
using Switching = SetupAnswers::Switching;

// The input as the registry's switcher, or paired with a sound, as a catalogue saves it.
inline SavedInput asSwitcher(SavedInput input,
                             std::optional<StreamBase::SourceID> pairedSound = std::nullopt) {
  input.who = InputKit::SavedSource{InputRole::switcher, std::move(pairedSound), std::nullopt};
  return input;
}

// Two cameras and a sound desk.
inline List cameras() {
  return {record("camA", "Front camera", Kind::camera, "video0", "video0"),
          record("camB", "Side camera", Kind::camera, "video1", "video1"),
          record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)};
}

inline SetupAnswers answers(Switching switching, bool showsWords = false) {
  SetupAnswers made;
  made.switching = switching;
  made.showsWords = showsWords;
  made.sender = SetupAnswers::Sender::tessary;
  return made;
}

class SetupActionsTest : public StudioTest {
 protected:
  void TearDown() override {
    watching.clear();
    setup.reset();
    inputs.reset();
    StudioTest::TearDown();
  }

  // The catalogue saved and put in force, then the setup actions opened over the store. With
  // `readOnlyInputs` the input actions get no store, as when a newer build saved the catalogue.
  void openChurch(const List& list, bool readOnlyInputs = false) {
    watching.clear();
    setup.reset();
    engine->setSources(SavedInputs::registry(list));
    ASSERT_TRUE(SavedInputs::save(list, *church));
    controller().setSound(SavedInputs::soundPage(list));
    inputs = std::make_unique<InputActions>(list, *runner, readOnlyInputs ? nullptr : church.get(),
                                            send, say, main, main);
    reopen();
  }

  // The setup actions as the studio root builds them from what the store holds now.
  void reopen() {
    watching.clear();
    setup.reset();
    const Studio::SavedValue<SetupAnswers> loaded = SetupAnswers::load(*church);
    setup = std::make_unique<SetupActions>(loaded.value, *runner, *inputs,
                                           loaded.writable ? church.get() : nullptr, sending, say,
                                           catalog);
    told = {};
    watching.push_back(setup->observeAnswers([this](const auto&) { ++told.answers; }));
    watching.push_back(setup->observeMixChoices([this](const auto&) { ++told.mixChoices; }));
    watching.push_back(setup->observeSoundNote([this](const auto&) { ++told.soundNote; }));
  }

  // The church's store as a build that knows only that kind of answers would open it.
  std::unique_ptr<SetupStore::SetupStore> storeOfBuild(const SetupStore::SetupKind& kind) const {
    return std::make_unique<SetupStore::SetupStore>(
        churchFolder, "Studio tests", "St Anne's", std::vector<SetupStore::SetupKind>{kind},
        [] { return false; }, nullptr, "UTC");
  }

  // Answers saved by a build whose answers are of version 2 and which also wrote these as
  // version 1.
  void saveNewerAnswers(const std::optional<SetupAnswers>& best) {
    if (best) {
      ASSERT_TRUE(SetupAnswers::save(*best, *church));
    }
    ASSERT_TRUE(storeOfBuild(SetupStore::SetupKind("setup-answers", 2, {1}))
                    ->save("setup-answers", R"({"later":true})"));
  }

  // A store of its own for the church, in a folder of that name.
  void moveChurch(const std::string& name) {
    churchFolder = folder / name;
    church = makeChurch();
  }

  // Overwrites the answers' file with bytes no store reads.
  void damageAnswers() {
    bool damaged = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(churchFolder)) {
      if (entry.path().filename() != "setup-answers.v1.json") continue;
      std::ofstream(entry.path(), std::ios::trunc) << "{not an envelope";
      damaged = true;
    }
    ASSERT_TRUE(damaged) << "no answers file";
  }

  // The answers a fresh load of the store reads.
  Studio::SavedValue<SetupAnswers> stored() const { return SetupAnswers::load(*church); }

  std::optional<InputRole> role(const std::string& id) const {
    const std::optional<InputKit::SourceEntry> entry = engine->sources().entry(SourceID(id));
    if (!entry) return std::nullopt;
    return entry->role;
  }

  const SavedInput& saved(const std::string& id) const {
    for (const SavedInput& input : inputs->all()) {
      if (input.id == id) return input;
    }
    ADD_FAILURE() << "no saved input " << id;
    return inputs->all().front();
  }

  // Every save from now on fails, as on a full disk.
  void failSaves() { files.limit = -1; }

  struct Told {
    int answers = 0;
    int mixChoices = 0;
    int soundNote = 0;
    bool operator==(const Told&) const = default;
  };

  std::unique_ptr<SetupStore::SetupStore> makeChurch() {
    files.limit = 0;
    return std::make_unique<SetupStore::SetupStore>(
        churchFolder, "Studio tests", "St Anne's",
        std::vector<SetupStore::SetupKind>{SavedInputs::kind, SetupAnswers::kind()},
        [] { return false; }, nullptr, "UTC", Platform::Date::now, files);
  }

  TestSupport::FaultyFileSystem files{TestSupport::FileStep::rename};
  std::filesystem::path churchFolder = folder / "Church";
  std::unique_ptr<SetupStore::SetupStore> church = makeChurch();
  // What each operation the setup actions sent was answered.
  std::vector<std::optional<SceneCore::Refusal>> answered;
  const Studio::Send sending = [this](const ProgramOperation& operation) {
    answered.push_back(send(operation));
    return answered.back();
  };
  // Asks the session's own sound server and the machine's udev until a test points it at its
  // own devices.
  InputKit::DeviceCatalog catalog;
  std::unique_ptr<InputActions> inputs;
  std::unique_ptr<SetupActions> setup;
  Told told;
  std::vector<Platform::Observation> watching;
};

}  // namespace SetupActionsFixtures

namespace Studio {

inline void PrintTo(const SetupAnswers& answers, std::ostream* out) {
  *out << "{switching " << static_cast<int>(answers.switching) << ", showsWords "
       << answers.showsWords << "}";
}

}  // namespace Studio
