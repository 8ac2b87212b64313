#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SetupStore/SetupStore.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Support/FaultyFileSystem.h"
#include "StudioFixture.h"

// The input actions of a studio whose catalogue matches the engine's sources: two cameras, a
// sound desk, an app's sound, a picture, a video file, a web page and an NDI source, saved in
// a setup store of their own whose file system fails the saves a test asks to fail.
namespace InputActionsFixtures {

using namespace StudioFixtures;
using InputKit::InputConfig;
using Studio::InputActions;
using Studio::SavedInput;
using Kind = Studio::SavedInput::Kind;
using List = std::vector<SavedInput>;

inline SavedInput record(const std::string& id, const std::string& name, Kind kind,
                         const std::string& deviceID = {}, const std::string& deviceName = {},
                         int channels = 0) {
  SavedInput input;
  input.id = id;
  input.name = name;
  input.kind = kind;
  input.deviceID = deviceID;
  input.deviceName = deviceName;
  input.channels = channels;
  return input;
}

inline SavedInput withUrl(SavedInput input, const std::string& url) {
  input.url = Platform::Url(url);
  return input;
}

// camA, camB and slide match the sources the church show's scenes draw.
inline List churchList() {
  SavedInput clip = withUrl(record("clip", "Clip", Kind::file), "file:///videos/clip.mp4");
  clip.loops = false;
  return {record("camA", "Front camera", Kind::camera, "video0", "video0"),
          record("camB", "Side camera", Kind::camera, "video1", "video1"),
          record("mic", "Sound desk", Kind::sound, "desk", "desk", 2),
          record("app", "Music", Kind::appSound, "app:org.music.Player", "Player"),
          withUrl(record("slide", "Welcome", Kind::image), "file:///pictures/welcome.png"),
          clip,
          withUrl(record("page", "Notices page", Kind::webPage), "https://notices.example.org/"),
          record("hall", "Hall", Kind::ndi, "ndi:HALL-PC (Cam 1)", "HALL-PC (Cam 1)")};
}

inline std::vector<std::string> ids(const List& list) {
  std::vector<std::string> ids;
  for (const SavedInput& input : list) ids.push_back(input.id);
  return ids;
}

// Everything an edit keeps in step, read at one moment: the saved list, what the store holds,
// the engine's registry and sound, and the program's scenes.
struct Studio4 {
  List saved;
  std::optional<List> stored;
  InputKit::SourceRegistry registry;
  SceneCore::SoundPage page;
  SoundKit::SoundSettings sound;
  SceneCore::SceneSetup scenes;

  bool operator==(const Studio4&) const = default;
};

class InputActionsTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    engine->setSources(Studio::SavedInputs::registry(churchList()));
    ASSERT_TRUE(Studio::SavedInputs::save(churchList(), *inputs));
    controller().setSound(Studio::SavedInputs::soundPage(churchList()));
    make(churchList(), inputs.get());
  }

  void TearDown() override {
    actions.reset();
    StudioTest::TearDown();
  }

  void make(List list, SetupStore::SetupStore* saving) {
    actions = std::make_unique<InputActions>(std::move(list), *runner, saving, send, say, main, main);
  }

  // Actions over the church's list, read-only or over a store whose saves fail when asked.
  void reopen(bool readOnly, bool failing) {
    make(churchList(), readOnly ? nullptr : inputs.get());
    if (failing) failSaves();
  }

  // The list a fresh load of the store reads; none when it reads no current list.
  std::optional<List> stored() {
    const Studio::SavedInputs::Loaded loaded = Studio::SavedInputs::load(*inputs);
    if (loaded.outcome != Studio::SavedInputs::Loaded::Case::current) return std::nullopt;
    return loaded.list;
  }

  Studio4 now() {
    return {actions->all(),      stored(),
            engine->sources(),   controller().sound(),
            engine->soundSettings(), state().scenes.setup};
  }

  // Every save from now on fails, as on a full disk.
  void failSaves() { files.limit = -1; }
  void letSavesThrough() { files.limit = files.failures; }

  const SavedInput& saved(const std::string& id) const {
    for (const SavedInput& input : actions->all()) {
      if (input.id == id) return input;
    }
    ADD_FAILURE() << "no saved input " << id;
    return actions->all().front();
  }

  TestSupport::FaultyFileSystem files{TestSupport::FileStep::rename};
  std::unique_ptr<SetupStore::SetupStore> inputs = [this] {
    files.limit = 0;
    return std::make_unique<SetupStore::SetupStore>(
        folder / "Catalogue", "Studio tests", "St Anne's",
        std::vector<SetupStore::SetupKind>{Studio::SavedInputs::kind}, [] { return false; },
        nullptr, "UTC", Platform::Date::now, files);
  }();
  std::unique_ptr<InputActions> actions;
};

}  // namespace InputActionsFixtures
