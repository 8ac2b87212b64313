// The scene inspector over the real studio: the name field, "Silent on purpose", the way the
// program changes to the scene (and what a Take then does), long outside text, and a click that
// reaches a card whose scene the board no longer shows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Prepare/Scenes/ScenesInspectorFixture.h"

namespace {

using namespace ScenesInspectorFixtures;
using QovVovividir::OneLineText;

// The show is opened before the card is made, because the card is built over the rig and takes its
// first scene from the board. Nothing is picked here, so each test starts with the card on the
// welcome scene.
class ScenesInspectorName : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    openShow(sunday());
    makeInspector();
  }
};

TEST_F(ScenesInspectorName, ShowsTheScenesNameWithItsTypeAsPlaceholder) {
  QLineEdit& field = inspector->nameField();
  EXPECT_EQ(field.objectName(), "scene.name");
  EXPECT_EQ(inspector->objectName(), "scene.inspector");
  EXPECT_EQ(field.text(), "Welcome");
  // Worship is the scene whose name, "Songs", differs from its type, so the text and the
  // placeholder cannot both pass by showing the same string.
  pick("worship");
  EXPECT_EQ(field.text(), "Songs");
  EXPECT_EQ(field.placeholderText(), "Worship");
  ViewTests::saveGrab(*inspector, "Scenes", "inspector");
}

TEST_F(ScenesInspectorName, ReturnRenamesAsTypedAndLeavingTheFieldSendsNothing) {
  pick("worship");
  type("Hymns");
  EXPECT_EQ(scene("worship").name, "Songs") << "typing sends nothing";

  // Tab and clearFocus() are two ways out of the field, and neither may act as Return does:
  // "Hymns" stays in the field while the scene is still "Songs".
  QTest::keyClick(&inspector->nameField(), Qt::Key_Tab);
  settleAll();
  inspector->nameField().clearFocus();
  settleAll();
  EXPECT_EQ(scene("worship").name, "Songs") << "leaving the field sends nothing";
  EXPECT_EQ(inspector->nameField().text(), "Hymns");

  // type() selects the old text first, so this replaces "Hymns" rather than adding to it.
  type("  Hymns of praise ");
  QTest::keyClick(&inspector->nameField(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(scene("worship").name, "Hymns of praise") << "the scene keeps the name trimmed";
  EXPECT_EQ(rig->said(), std::nullopt);
  // The field now differs from the stored name by its outer spaces. A refresh that copied the name
  // back for the same scene would change the text under the person's hands.
  refresh();
  EXPECT_EQ(inspector->nameField().text(), "  Hymns of praise ")
      << "the same scene keeps what was typed";
}

TEST_F(ScenesInspectorName, ReturnWithTheSameNameIsRefusedAndAnEmptyOneIsTheScenesToDecide) {
  pick("sermon");
  // Return sends the name even when nobody has typed, and the refusal is read back through said().
  QTest::keyClick(&inspector->nameField(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(rig->said(), "Nothing to change.");
  EXPECT_EQ(scene("sermon").name, "Sermon");

  type("Sermon ");
  QTest::keyClick(&inspector->nameField(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(rig->said(), "Nothing to change.") << "trimmed, it is the same name";

  inspector->nameField().clear();
  QTest::keyClick(&inspector->nameField(), Qt::Key_Return);
  settleAll();
  // The refusal from the Return before is gone: a change that is accepted also takes back what was
  // last said.
  EXPECT_EQ(rig->said(), std::nullopt);
  EXPECT_EQ(scene("sermon").name, "") << "the scene takes the empty name";
  EXPECT_EQ(inspector->nameField().placeholderText(), "Sermon");
}

TEST_F(ScenesInspectorName, AnotherSceneDropsWhatWasHalfTyped) {
  type("Half a na");
  refresh();
  EXPECT_EQ(inspector->nameField().text(), "Half a na") << "a change of the same scene keeps it";
  // Moving to another scene fills the field from that scene. Going back to welcome then shows its
  // stored name, so a draft is not kept for each scene, and the empty said() below shows that it
  // was not sent on the way either.
  pick("sermon");
  EXPECT_EQ(inspector->nameField().text(), "Sermon");
  pick("welcome");
  EXPECT_EQ(inspector->nameField().text(), "Welcome");
  EXPECT_EQ(scene("welcome").name, "Welcome");
  EXPECT_EQ(rig->said(), std::nullopt);
}

// Starts as the name tests do. The three scenes cover the settings between them: welcome has no
// transition of its own and is not silent, worship has a fade of 2.5 seconds, and sermon has a cut
// and is silent on purpose.
class ScenesInspectorSettings : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    openShow(sunday());
    makeInspector();
  }
};

TEST_F(ScenesInspectorSettings, SilentOnPurposeFollowsTheShownScene) {
  // This reference is held through picks and clicks, so the card has to update the one switch in
  // place instead of building another.
  QovVovividir::SwitchToggle& silent = inspector->silent();
  EXPECT_EQ(silent.objectName(), "scene.silent");
  EXPECT_FALSE(silent.isChecked());
  pick("sermon");
  EXPECT_TRUE(silent.isChecked());

  // click() does not refresh the card, so the state read just after it is what the card shows by
  // itself once the change is made.
  click("scene.silent");
  EXPECT_FALSE(scene("sermon").silentOnPurpose);
  EXPECT_FALSE(silent.isChecked());
  pick("welcome");
  click("scene.silent");
  EXPECT_TRUE(scene("welcome").silentOnPurpose);
  EXPECT_TRUE(silent.isChecked());
  EXPECT_FALSE(scene("sermon").silentOnPurpose);
  EXPECT_EQ(rig->said(), std::nullopt);

  // Switched off elsewhere while the card still shows it on: the click asks for what the scene
  // already has, which is refused, and the switch shows the scene's.
  changeBehindTheCard({SceneOperation::SetSilentOnPurposeCase{false, SceneID("welcome")}});
  EXPECT_TRUE(silent.isChecked());
  click("scene.silent");
  EXPECT_EQ(rig->said(), "Nothing to change.");
  EXPECT_FALSE(silent.isChecked());
}

TEST_F(ScenesInspectorSettings, TheTransitionReadsAnyFadeAsFadeAndAFadeChosenIsOneSecond) {
  SegmentedChoice& transition = inspector->transition();
  EXPECT_EQ(transition.objectName(), "scene.transition");
  // Positions in the control: 0 is "As usual", 1 is "Fade", 2 is "Hard cut". Worship shows 1
  // although its fade lasts 2.5 seconds, because the control tells only the kind of transition and
  // not its length.
  const struct {
    const char* scene;
    int shown;
  } shown[] = {{"welcome", 0}, {"worship", 1}, {"sermon", 2}};
  for (const auto& each : shown) {
    pick(each.scene);
    EXPECT_EQ(transition.chosen(), each.shown) << each.scene;
  }

  pick("worship");
  // Going by way of the cut gives up worship's 2.5 seconds: the "Fade" chosen next stores fade(1),
  // not the earlier length.
  click("scene.transition.Hard cut");
  EXPECT_EQ(scene("worship").transition, SceneTransition::cut());
  EXPECT_EQ(transition.chosen(), 2);
  click("scene.transition.Fade");
  EXPECT_EQ(scene("worship").transition, SceneTransition::fade(1));
  EXPECT_EQ(transition.chosen(), 1);
  click("scene.transition.As usual");
  // "As usual" is stored as no transition at all, not as a copy of the switcher's, so the scene
  // goes on following the switcher when that changes.
  EXPECT_EQ(scene("worship").transition, std::nullopt);
  EXPECT_EQ(transition.chosen(), 0);
  EXPECT_EQ(scene("sermon").transition, SceneTransition::cut()) << "only the shown scene";
  EXPECT_EQ(rig->said(), std::nullopt);
}

// What the Take does after choices in the worship scene, whose own fade is 2.5 s, with the
// switcher's fade at half a second: the fade's length, none for a cut.
struct TakeCase {
  const char* name;
  // The last part of each segment's identifier, clicked in this order; an empty list leaves the
  // scene's own fade as the show made it.
  std::vector<const char*> segments;
  std::optional<double> fade;
};

// GoogleTest finds this function through the type's namespace and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const TakeCase& take, std::ostream* out) { *out << take.name; }

class ScenesInspectorTake : public InspectorTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ScenesInspectorTake, TakesWithTheScenesOwnTransitionOrTheSwitchers) {
  openShow(sunday());
  makeInspector();
  pick("worship");
  for (const char* segment : GetParam().segments) {
    click(QString("scene.transition.") + segment);
    refresh();
  }
  // Half a second is neither worship's 2.5 nor the 1 of a chosen fade, so the length found after
  // the Take tells which of the three settings it used.
  rig->switcher().setTransition(0.5);
  rig->switcher().putInNext(SceneID("worship"));
  rig->switcher().take();
  settleAll();
  ASSERT_EQ(rig->said(), std::nullopt);
  ASSERT_TRUE(rig->state().live.taken.has_value());
  EXPECT_EQ(rig->state().live.taken->id, SceneID("worship"));
  const std::optional<SceneCore::Live::Fade>& fade = rig->state().live.fade;
  // This has to stop the test on a mismatch: the expected length is dereferenced below whenever
  // the live state has a fade.
  ASSERT_EQ(fade.has_value(), GetParam().fade.has_value());
  if (fade) {
    EXPECT_DOUBLE_EQ(fade->seconds, *GetParam().fade);
  }
}

// In the last case worship goes from its fade of 2.5 to a cut and then to fade(1), so the Take
// fades for 1.0. With "As usual" the scene has no say and the switcher's 0.5 applies.
INSTANTIATE_TEST_SUITE_P(Choices, ScenesInspectorTake,
                         ::testing::Values(TakeCase{"OwnFade", {}, 2.5},
                                           TakeCase{"AsUsual", {"As usual"}, 0.5},
                                           TakeCase{"HardCut", {"Hard cut"}, std::nullopt},
                                           TakeCase{"HardCutThenFade", {"Hard cut", "Fade"}, 1.0}),
                         [](const ::testing::TestParamInfo<TakeCase>& each) {
                           // GoogleTest builds the test's name from this, so each case needs a
                           // name of its own made of letters, digits or underscores, without
                           // spaces.
                           return std::string(each.param.name);
                         });

class ScenesInspectorStale : public InspectorTest {};

TEST_F(ScenesInspectorStale, AClickForASceneNoLongerShownChangesNoOtherScene) {
  openShow(sunday());
  makeInspector();
  ASSERT_EQ(inspector->nameField().text(), "Welcome");
  // The welcome scene goes from the list; the board now shows worship, and the card has not
  // been refreshed yet.
  rig->board().remove(SceneID("welcome"));
  settleAll();
  ASSERT_EQ(rig->board().scene()->id, SceneID("worship"));

  // The card was still on welcome when this click came, so nothing is sent to worship. The click
  // makes the card catch up instead: the switch goes back to off and the field takes the name
  // "Songs".
  click("scene.silent");
  EXPECT_FALSE(scene("worship").silentOnPurpose);
  EXPECT_FALSE(inspector->silent().isChecked()) << "the switch springs back to worship's";
  EXPECT_EQ(inspector->nameField().text(), "Songs");

  click("scene.transition.Hard cut");
  EXPECT_EQ(scene("worship").transition, SceneTransition::cut())
      << "once the card shows worship, its clicks reach worship";
}

TEST_F(ScenesInspectorStale, WithoutScenesTheCardShowsNothingAndSendsNothing) {
  SceneCore::SceneSetup show;
  show.scenes =
      std::vector<SceneCore::Scene>{ScenesFixtures::namedScene("only", "Only", "Welcome")};
  openShow(show);
  makeInspector();
  // This takes away the only scene, so the board has none left to show.
  rig->board().remove(SceneID("only"));
  refresh();
  EXPECT_EQ(inspector->nameField().text(), "");
  EXPECT_EQ(inspector->nameField().placeholderText(), "");
  click("scene.silent");
  EXPECT_FALSE(inspector->silent().isChecked());
  click("scene.transition.Fade");
  // -1 means that no segment is chosen, which differs from 0, "As usual", the answer for a scene
  // without a transition of its own.
  EXPECT_EQ(inspector->transition().chosen(), -1);
  QTest::keyClick(&inspector->nameField(), Qt::Key_Return);
  settleAll();
  // A request that was sent and refused would have left a message here, as "Nothing to change."
  // does in other tests; none shows that the card kept all three actions to itself.
  EXPECT_EQ(rig->said(), std::nullopt);
  EXPECT_TRUE(rig->scenes().empty());
}

class ScenesInspectorLongText : public InspectorTest {};

TEST_F(ScenesInspectorLongText, LongNamesStayOneLineAndNeverWidenTheCard) {
  openShow(sunday(), RigFixtures::churchInputs());
  makeInspector();
  // Measured while the names are still short, then compared for each long name: the card's least
  // width must not depend on the text in it.
  const int least = inspector->minimumSizeHint().width();

  const std::string tenKilobytes(10 * 1024, 'W');
  const struct {
    const char* name;
    std::string text;
  } names[] = {
      {"ten kilobytes", tenKilobytes},
      {"line breaks", "Sound\ndesk\r\nleft" + std::string(400, 'x')},
      {"right to left", "\u05de\u05d9\u05e7\u05e8\u05d5\u05e4\u05d5\u05df " + tenKilobytes}};
  for (const auto& each : names) {
    SCOPED_TRACE(each.name);
    rig->inputs().rename(SourceID("mic"), each.text);
    changeBehindTheCard({SceneOperation::RenameSceneCase{SceneID("worship"), each.text}});
    // Another scene first, so that the card takes the new name.
    pick("sermon");
    pick("worship");
    ASSERT_NE(inspector->sound(SourceID("mic")), nullptr);
    auto* title = inspector->sound(SourceID("mic"))->parentWidget()->findChild<OneLineText*>();
    ASSERT_NE(title, nullptr);
    // The input holds the whole name, so whatever is shortened below is shortened only in the
    // drawing.
    ASSERT_EQ(rig->inputs().names().at(SourceID("mic")), each.text);
    EXPECT_EQ(title->text(), QString::fromStdString(each.text)) << "the whole name is kept";
    // U+2026 is the ellipsis character. text() still gives the full name, while drawnText() gives
    // what fits on the line.
    EXPECT_TRUE(title->drawnText().endsWith(QChar(0x2026))) << "cut at its end";
    EXPECT_FALSE(title->drawnText().contains('\n'));
    EXPECT_LE(title->width(), inspector->width());
    EXPECT_EQ(title->height(), title->sizeHint().height()) << "one line high";
    // Compared with the name the scene holds and not with the text sent, since a scene trims the
    // name it is given.
    EXPECT_EQ(inspector->nameField().text(), QString::fromStdString(scene("worship").name));
    EXPECT_EQ(inspector->minimumSizeHint().width(), least);
    // 300 is the width that makeInspector() gives the card by default, so a long name has not
    // pushed the window wider.
    EXPECT_EQ(inspector->width(), 300);
    auto* scroll = inspector->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
        << "nothing runs off sideways";
  }
  ViewTests::saveGrab(*inspector, "Scenes", "inspector-long-names");
}

}  // namespace
