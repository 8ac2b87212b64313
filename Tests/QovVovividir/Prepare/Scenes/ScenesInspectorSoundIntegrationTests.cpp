// The scene inspector's sound rows over the real studio: which saved inputs get one, what each
// shows and what choosing a segment does to the scene's sound settings.
#include <gtest/gtest.h>

#include <QLabel>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Prepare/Scenes/ScenesInspectorFixture.h"

namespace {

using namespace ScenesInspectorFixtures;
using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::OneLineText;
using Kind = Studio::SavedInput::Kind;

// One saved input of every kind, in an order that mixes those with and without sound.
Studio::SavedInputs::List everyKind() {
  return {record("camA", "Front camera", Kind::camera, "video0", "video0"),
          record("mic", "Sound desk", Kind::sound, "desk", "desk", 2),
          withUrl(record("slide", "Welcome picture", Kind::image), "file:///pictures/welcome.png"),
          withUrl(record("clip", "Notices video", Kind::file), "file:///videos/clip.mp4"),
          withUrl(record("deck", "Song words", Kind::pages), "file:///slides/songs.pdf"),
          withUrl(record("page", "Notices page", Kind::webPage), "https://notices.example.org/"),
          record("hall", "Hall", Kind::ndi, "ndi:HALL-PC (Cam 1)", "HALL-PC (Cam 1)"),
          record("app", "Music", Kind::appSound, "app:org.music.Player", "Player"),
          record("display", "Second screen", Kind::screen, "screen:1", "Display 1")};
}

// Finds the note by its exact words, so a new wording has to be changed here too. A hidden label
// is found as well, which lets the tests tell a hidden note from one that does not exist.
QLabel* noSoundNote(QWidget& inspector) {
  for (QLabel* label : inspector.findChildren<QLabel*>()) {
    if (label->text() == "No sound sources yet.") return label;
  }
  return nullptr;
}

std::vector<QWidget*> soundRowsOf(QWidget& inspector) {
  std::vector<QWidget*> rows;
  for (QWidget* widget : inspector.findChildren<QWidget*>()) {
    // Two dots mark the row's own control: "scene.sound.mic" has two, while its segment
    // "scene.sound.mic.Off" has three and is left out. An input whose id held a dot would be
    // missed, so the ids in these tests have none.
    if (widget->objectName().count('.') == 2 && widget->objectName().startsWith("scene.sound.")) {
      rows.push_back(widget);
    }
  }
  return rows;
}

// Adds no set-up of its own, because the tests need different inputs: each opens its show first
// and makes the card after that.
class ScenesInspectorSound : public InspectorTest {};

TEST_F(ScenesInspectorSound, OnlyTheKindsThatCarrySoundGetARowInSavedOrder) {
  openShow(sunday(), everyKind());
  makeInspector();
  const struct {
    const char* id;
    bool row;
  } table[] = {{"camA", false}, {"mic", true},   {"slide", false},
               {"clip", true},  {"deck", false}, {"page", true},
               {"hall", true},  {"app", true},   {"display", false}};
  // Starts below zero so that a first row at the very top, at 0, still counts as lower than the
  // one before it.
  int above = -1;
  for (const auto& each : table) {
    SegmentedChoice* choice = inspector->sound(SourceID(each.id));
    EXPECT_EQ(choice != nullptr, each.row) << each.id;
    // Looks for the row a second way, by its identifier, so that sound() and the widget tree have
    // to agree for every input, with a row or without.
    EXPECT_EQ(inspector->findChild<QWidget*>(QString("scene.sound.") + each.id) != nullptr,
              each.row)
        << each.id;
    if (choice == nullptr) continue;
    EXPECT_TRUE(choice->isVisible()) << each.id;
    // Mapped to the card, because y() alone is measured from the row's own parent and would not
    // compare from one row to the next.
    const int top = choice->mapTo(inspector.get(), QPoint()).y();
    EXPECT_GT(top, above) << each.id << " comes after the row before it";
    above = top;
  }
  EXPECT_EQ(soundRowsOf(*inspector).size(), 5U);
  // The note is part of the card even when there are rows; it is hidden rather than left out.
  ASSERT_NE(noSoundNote(*inspector), nullptr);
  EXPECT_FALSE(noSoundNote(*inspector)->isVisible());

  // Each row is titled with the input's name over its three segments.
  for (const auto& [id, name] : std::vector<std::pair<std::string, QString>>{
           {"mic", "Sound desk"}, {"clip", "Notices video"}, {"app", "Music"}}) {
    SegmentedChoice* choice = inspector->sound(SourceID(id));
    ASSERT_NE(choice, nullptr) << id;
    auto* title = choice->parentWidget()->findChild<OneLineText*>();
    ASSERT_NE(title, nullptr) << id;
    EXPECT_EQ(title->text(), name);
    EXPECT_LT(title->y(), choice->y());
    EXPECT_EQ(choice->count(), 3);
    for (const char* segment : {"As the Sound page", "On", "Off"}) {
      EXPECT_NE(button(QString("scene.sound.%1.%2").arg(id.c_str(), segment)), nullptr) << segment;
    }
  }
  ViewTests::saveGrab(*inspector, "Scenes", "inspector-every-kind");
}

TEST_F(ScenesInspectorSound, AChurchWithoutSoundSourcesIsToldSo) {
  Studio::SavedInputs::List pictures;
  for (const Studio::SavedInput& input : everyKind()) {
    // Keeps the kinds that get no sound row. A new kind without sound added to everyKind() belongs
    // in this condition too, and in the count of 4 below.
    if (input.kind == Kind::camera || input.kind == Kind::image || input.kind == Kind::pages ||
        input.kind == Kind::screen) {
      pictures.push_back(input);
    }
  }
  ASSERT_EQ(pictures.size(), 4U);
  openShow(sunday(), pictures);
  makeInspector();
  EXPECT_TRUE(soundRowsOf(*inspector).empty());
  ASSERT_NE(noSoundNote(*inspector), nullptr);
  EXPECT_TRUE(noSoundNote(*inspector)->isVisible());
  ViewTests::saveGrab(*inspector, "Scenes", "inspector-no-sound");
}

TEST_F(ScenesInspectorSound, RowsComeAndGoWithTheSoundInputsAndFollowTheirNames) {
  openShow(sunday(), RigFixtures::churchInputs());
  makeInspector();
  // Kept to compare addresses later: the same pointer after a refresh means that the row was
  // reused and not built again.
  SegmentedChoice* mic = inspector->sound(SourceID("mic"));
  ASSERT_NE(mic, nullptr);

  // A change of the scene alone keeps the rows as they are.
  click("scene.sound.mic.Off");
  refresh();
  EXPECT_EQ(inspector->sound(SourceID("mic")), mic);

  rig->inputs().rename(SourceID("mic"), "Pulpit microphone");
  ASSERT_EQ(rig->said(), std::nullopt);
  refresh();
  EXPECT_EQ(inspector->sound(SourceID("mic")), mic) << "a new name alone keeps the row";
  EXPECT_EQ(mic->parentWidget()->findChild<OneLineText*>()->text(), "Pulpit microphone");
  // The "Off" chosen before the renaming, at position 2, is still shown, so the new title did not
  // reset the row.
  EXPECT_EQ(mic->chosen(), 2);

  // The row goes with its input at the refresh, so mic must not be used from here on; the checks
  // below look the row up again by its id.
  rig->inputs().removeSource(SourceID("mic"));
  refresh();
  EXPECT_EQ(inspector->sound(SourceID("mic")), nullptr);
  EXPECT_TRUE(soundRowsOf(*inspector).empty());
  EXPECT_TRUE(noSoundNote(*inspector)->isVisible());
}

TEST_F(ScenesInspectorSound, TheThreeChoicesSetOnAndKeepTheScenesLevel) {
  // Scenes that start with each setting for the sound desk; in each, three choices in turn:
  // what the scene holds after each, and the segment the row then shows.
  const struct {
    const char* scene;
    std::optional<SceneCore::SourceSound> before;
    int shownBefore;
    std::optional<double> level;
  } cases[] = {
      {"no-setting", std::nullopt, 0, std::nullopt},
      {"level-alone", SceneCore::SourceSound{SourceID("mic"), std::nullopt, 0.5}, 0, 0.5},
      {"on-at-a-level", SceneCore::SourceSound{SourceID("mic"), true, 0.25}, 1, 0.25},
      {"off", SceneCore::SourceSound{SourceID("mic"), false, std::nullopt}, 2, std::nullopt},
  };
  std::vector<SceneCore::Scene> scenes;
  for (const auto& each : cases) {
    SceneCore::Scene made = ScenesFixtures::namedScene(each.scene, each.scene, "Welcome");
    if (each.before) made.sound = {*each.before};
    scenes.push_back(made);
  }
  SceneCore::SceneSetup show;
  show.scenes = scenes;
  openShow(show, RigFixtures::churchInputs());
  makeInspector();
  SegmentedChoice* mic = inspector->sound(SourceID("mic"));
  ASSERT_NE(mic, nullptr);

  for (const auto& each : cases) {
    SCOPED_TRACE(each.scene);
    pick(each.scene);
    EXPECT_EQ(mic->chosen(), each.shownBefore);
    const struct {
      const char* segment;
      std::optional<bool> on;
      int shown;
    } steps[] = {{"Off", false, 2}, {"On", true, 1}, {"As the Sound page", std::nullopt, 0}};
    for (const auto& step : steps) {
      // Skips a segment that is already chosen, so that each click made is a real change and
      // said() can be expected to stay empty. Only "off" skips one, its first; "on-at-a-level"
      // goes from 1 to 2, back to 1 and then to 0.
      if (mic->chosen() == step.shown) continue;
      click(QString("scene.sound.mic.") + step.segment);
      EXPECT_EQ(rig->said(), std::nullopt) << step.segment;
      const std::optional<SceneCore::SourceSound> now = soundOf(each.scene, "mic");
      // An entry with neither an on value nor a level says nothing, so the scene drops it. With a
      // level it stays: "on-at-a-level" ends with no on value and 0.25, while "off" ends without
      // an entry.
      if (!step.on && !each.level) {
        EXPECT_EQ(now, std::nullopt) << step.segment << ": the scene follows the Sound page";
      } else {
        ASSERT_TRUE(now.has_value()) << step.segment;
        EXPECT_EQ(now->on, step.on) << step.segment;
        EXPECT_EQ(now->level, each.level) << step.segment << ": the level is never changed";
      }
      EXPECT_EQ(mic->chosen(), step.shown) << step.segment << ", before any refresh";
    }
  }
  // Picking another scene changed none of them: each ended following the Sound page, its level
  // kept.
  EXPECT_EQ(soundOf("no-setting", "mic"), std::nullopt);
  // The brackets around the expected value keep the commas inside its braces from being read as
  // further arguments of the macro.
  EXPECT_EQ(soundOf("level-alone", "mic"),
            (SceneCore::SourceSound{SourceID("mic"), std::nullopt, 0.5}));
  EXPECT_EQ(soundOf("on-at-a-level", "mic"),
            (SceneCore::SourceSound{SourceID("mic"), std::nullopt, 0.25}));
  EXPECT_EQ(soundOf("off", "mic"), std::nullopt);
}

TEST_F(ScenesInspectorSound, EachSceneShowsItsOwnSettingAndAStaleChoiceIsRefused) {
  // sunday() gives this setting to the welcome scene only, so welcome shows 2, "Off", and worship,
  // which has no entry for the desk, shows 0.
  openShow(sunday({{SourceID("mic"), false, std::nullopt}}), RigFixtures::churchInputs());
  makeInspector();
  SegmentedChoice* mic = inspector->sound(SourceID("mic"));
  ASSERT_NE(mic, nullptr);
  EXPECT_EQ(mic->chosen(), 2);
  pick("worship");
  EXPECT_EQ(mic->chosen(), 0);

  // The worship scene's sound desk is switched on elsewhere; the card still shows the Sound
  // page's. Choosing "On" then asks for what the scene already has: the board refuses it and
  // the row shows what the scene holds.
  changeBehindTheCard(
      {SceneOperation::SetSoundCase{{SourceID("mic"), true, std::nullopt}, SceneID("worship")}});
  EXPECT_EQ(mic->chosen(), 0);
  click("scene.sound.mic.On");
  EXPECT_EQ(rig->said(), "Nothing to change.");
  EXPECT_EQ(mic->chosen(), 1);
  // The refused click left the entry as the change made elsewhere had set it: on, and without a
  // level.
  EXPECT_EQ(soundOf("worship", "mic"),
            (SceneCore::SourceSound{SourceID("mic"), true, std::nullopt}));
}

}  // namespace
