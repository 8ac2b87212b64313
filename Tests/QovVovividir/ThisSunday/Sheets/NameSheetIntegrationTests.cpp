// The name sheet over a church's real studio: the parts are scenes of a saved show, a name on
// screen is a part's lower-third layer and values, and Save goes through the Sunday actions to
// the scene model. Every name is typed into the field as a person types it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Sheets/NameSheet.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/LowerThird.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/SundayActions.h"

namespace NameSheetTests {
namespace {

using QovVovividir::NameSheet;
using SceneCore::LowerThird;
using StreamBase::SceneID;
using Name = Studio::SundayActions::Name;

// A part "<id>" of that name and type showing the front camera; with `lines`, also its name on
// screen (its lower-third layer "<id>-name" and those values).
SceneCore::Scene part(const std::string& id, const std::string& name, const std::string& type,
                      std::optional<LowerThird> lines = std::nullopt) {
  // With lines, the name layer is inserted ahead of the camera, so part("welcome", ...) holds
  // "welcome-name" and then "welcome-camera". Without lines, the camera is its only layer.
  std::vector<SceneCore::Layer> layers{ShowBuilders::picture(id + "-camera", "camA")};
  if (lines) {
    layers.insert(layers.begin(),
                  ShowBuilders::graphic(id + "-name", SceneCore::GraphicKind::lowerThird));
  }
  SceneCore::Scene made = ScenesFixtures::namedScene(id, name, type, layers);
  // Assigned in both cases: an empty optional here is what makes a part one without a name in the
  // tests below.
  made.graphics.lowerThird = lines;
  return made;
}

// Each test opens a show with openParts and then a sheet with present, in that order, because the
// sheet is built on the studio in rig. The studio, the window, the close callback and its closed
// count are inherited, and closed keeps adding up across all sheets presented in one test.
class NameSheetTest : public ScenesFixtures::ScenesTest {
 protected:
  // The sheet refers to the studio, so it is destroyed and the queue settled before the base class
  // takes the studio down. One test also calls this by hand between its cases, so it has to bear
  // running again: resetting an empty pointer does nothing.
  void TearDown() override {
    sheet.reset();
    settleAll();
    ScenesTest::TearDown();
  }

  void openParts(const std::vector<SceneCore::Scene>& parts) {
    SceneCore::SceneSetup show;
    show.scenes = parts;
    openShow(show);
  }

  // An id opens the sheet to edit that part's name, and nullopt opens it to add one. When called a
  // second time, the new sheet is built before the assignment destroys the previous one, so any
  // pointer to a widget of the old sheet is dead afterwards.
  void present(std::optional<SceneID> part) {
    sheet = std::make_unique<NameSheet>(*rig, std::move(part), close, &window);
    sheet->open();
    settleAll();
  }

  template <class T>
  T* in(const char* name) const {
    // The search covers all descendants by object name and C++ type. A miss records a failure but
    // does not stop the test, so callers still receive null and have to handle it.
    T* found = sheet->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit& field(const char* name) const {
    QLineEdit* found = in<QLineEdit>(name);
    // A reference cannot stand for a missing field, so a miss throws, which ends the test instead
    // of going on with a null pointer.
    if (found == nullptr) throw std::runtime_error(name);
    return *found;
  }
  std::string text(const char* name) const { return field(name).text().toStdString(); }
  std::string heading() const {
    const auto* label = in<QLabel>("sunday.namesheet.heading");
    return label == nullptr ? std::string() : label->text().toStdString();
  }
  QComboBox* picker() const {
    // This searches directly and not through in(), because a missing picker is a valid result: a
    // sheet that edits an existing name has none, and in() would count that as a failure.
    return sheet->findChild<QComboBox*>(QStringLiteral("sunday.namesheet.part"));
  }
  std::vector<std::string> pickerEntries() const {
    std::vector<std::string> entries;
    // The picker is used without a null check, so call this only on a sheet opened for adding.
    for (int index = 0; index < picker()->count(); ++index) {
      entries.push_back(picker()->itemText(index).toStdString());
    }
    return entries;
  }
  bool saveEnabled() const { return in<QAbstractButton>("sunday.namesheet.save")->isEnabled(); }

  // Clears the field and types the text into it, key by key.
  void type(const char* name, const QString& typed) {
    QLineEdit& into = field(name);
    into.setFocus();
    // Selecting everything and pressing Backspace empties the field first; otherwise the keys
    // would be inserted into the old text. Real key events also make the field report an edit by
    // the user, which QLineEdit does not do for setText.
    into.selectAll();
    QTest::keyClick(&into, Qt::Key_Backspace);
    QTest::keyClicks(&into, typed);
    settleAll();
  }
  void press(const char* name) {
    auto* button = in<QAbstractButton>(name);
    // A fatal assertion leaves only this helper, not the test that called it, so the expectations
    // after a failed press still run.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  // Moves the picker to the entry at that position with the arrow keys.
  void choose(int index) {
    QComboBox* choosing = picker();
    ASSERT_NE(choosing, nullptr);
    choosing->setFocus();
    // Each turn presses one arrow key towards the target, so going from 1 to 0 takes a single Up.
    // The check that the index changed also ends the loop for a position past the last entry,
    // where Down would have no effect for ever.
    while (choosing->currentIndex() != index) {
      const int before = choosing->currentIndex();
      QTest::keyClick(choosing, before < index ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_NE(choosing->currentIndex(), before) << "the picker did not move";
    }
    settleAll();
  }

  std::vector<Name> names() const { return rig->sunday().names(); }
  void grab(std::string_view state) { ViewTests::saveGrab(*sheet, "SundayContent", state); }

  // Owned here and kept after it closes, so that a test can check it is hidden and open the same
  // sheet again.
  std::unique_ptr<NameSheet> sheet;
};

// Only the second line is typed, with spaces around it: " Elder " is saved as "Elder" while the
// first line stays "Anna Berg". The names list is compared whole, so a name that turned up on the
// sermon would fail the test too.
TEST_F(NameSheetTest, EditingShowsThePartsSavedNameAndSavesThereAlone) {
  openParts({part("welcome", "Welcome", "Welcome", LowerThird{"Anna Berg", "", "bold"}),
             part("sermon", "Sermon", "Sermon")});
  present(SceneID("welcome"));

  EXPECT_EQ(heading(), "Name on screen");
  EXPECT_EQ(text("sunday.namesheet.name"), "Anna Berg");
  EXPECT_EQ(text("sunday.namesheet.title"), "");
  EXPECT_EQ(picker(), nullptr) << "an existing name stays in its part";
  EXPECT_EQ(field("sunday.namesheet.name").placeholderText().toStdString(),
            "Name, such as Pastor Ren Alder");
  EXPECT_EQ(field("sunday.namesheet.title").placeholderText().toStdString(),
            "Second line, such as Hope in the Waiting");
  EXPECT_TRUE(saveEnabled());
  grab("name-sheet-editing");

  type("sunday.namesheet.title", QStringLiteral(" Elder "));
  press("sunday.namesheet.save");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(names(), (std::vector<Name>{{SceneID("welcome"), "Welcome", "Anna Berg", "Elder"}}));
  EXPECT_EQ(rig->scenes().begin()->graphics.lowerThird, (LowerThird{"Anna Berg", "Elder", "bold"}))
      << "the design stays";
}

TEST_F(NameSheetTest, AddingStartsOnTheFirstSermonWithoutAName) {
  struct Case {
    const char* what;
    std::vector<SceneCore::Scene> parts;
    int chosen;
  };
  // In the first case Notices, at 1, has no name either, but the sermon at 2 is preferred. In the
  // second the only "Sermon" already has a name, and Prayers has the type "sermon" in lower case,
  // which does not count, so the choice falls to the first part without a name, at 1.
  const std::vector<Case> cases{
      {"a sermon after another part without a name",
       {part("welcome", "Welcome", "Welcome", LowerThird{"Anna", "", std::nullopt}),
        part("notices", "Notices", "Notices"), part("sermon", "The word", "Sermon")},
       2},
      {"no sermon without a name",
       {part("sermon", "The word", "Sermon", LowerThird{"Ben", "", std::nullopt}),
        part("notices", "Notices", "Notices"), part("prayers", "Prayers", "sermon")},
       1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    openParts(each.parts);
    present(std::nullopt);
    EXPECT_EQ(heading(), "Add a name");
    EXPECT_EQ(text("sunday.namesheet.name"), "");
    EXPECT_EQ(text("sunday.namesheet.title"), "");
    ASSERT_NE(picker(), nullptr);
    std::vector<std::string> partNames;
    for (const SceneCore::Scene& made : each.parts) partNames.push_back(made.name);
    EXPECT_EQ(pickerEntries(), partNames);
    EXPECT_EQ(picker()->currentIndex(), each.chosen);
    // Every case needs a fresh sheet and show, and the loop runs inside one test, so the fixture
    // is taken down by hand and the count put back to zero.
    TearDown();
    closed = 0;
  }
}

TEST_F(NameSheetTest, AddingSavesThePartChosenAsTyped) {
  openParts({part("welcome", "Welcome", "Welcome"), part("sermon", "The word", "Sermon")});
  present(std::nullopt);
  ASSERT_EQ(picker()->currentIndex(), 1);
  grab("name-sheet-adding");

  // The sheet starts on the sermon at 1, so moving to 0 shows that Save uses the part picked and
  // not the one it began with.
  choose(0);
  type("sunday.namesheet.name", QStringLiteral("  Pastor Ren Alder\t"));
  type("sunday.namesheet.title", QStringLiteral("Hope in the Waiting "));
  press("sunday.namesheet.save");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(names(), (std::vector<Name>{{SceneID("welcome"), "Welcome", "Pastor Ren Alder",
                                         "Hope in the Waiting"}}))
      << "the studio trims what was typed";
}

TEST_F(NameSheetTest, WhenEveryPartHasANameANewOneReplacesTheFirstPartsName) {
  openParts({part("welcome", "Welcome", "Welcome", LowerThird{"Anna", "Pastor", std::nullopt}),
             part("sermon", "The word", "Sermon", LowerThird{"Ben", "Elder", std::nullopt})});
  present(std::nullopt);
  EXPECT_EQ(picker()->currentIndex(), 0);
  // The title field is left empty, and the result shows that the new name replaces both lines:
  // "Anna" with "Pastor" becomes "Carl" with an empty second line, not "Carl" with "Pastor".
  type("sunday.namesheet.name", QStringLiteral("Carl"));
  press("sunday.namesheet.save");
  EXPECT_EQ(names(), (std::vector<Name>{{SceneID("welcome"), "Welcome", "Carl", ""},
                                        {SceneID("sermon"), "The word", "Ben", "Elder"}}));
}

TEST_F(NameSheetTest, ThePickerFollowsThePartsWhileTheSheetIsUp) {
  openParts({part("welcome", "Welcome", "Welcome"), part("sermon", "The word", "Sermon")});
  present(std::nullopt);
  rig->sunday().rename(SceneID("sermon"), "Hope");
  settleAll();
  EXPECT_EQ(pickerEntries(), (std::vector<std::string>{"Welcome", "Hope"}));
  EXPECT_EQ(picker()->currentIndex(), 1) << "the chosen part is held by its id";
}

TEST_F(NameSheetTest, WithoutPartsSaveOnlyCloses) {
  openParts({});
  // The loop runs over a copy, since removing a part changes the studio's own list while it is
  // being walked.
  for (const SceneCore::Scene& each :
       std::vector<SceneCore::Scene>(rig->scenes().begin(), rig->scenes().end())) {
    rig->sunday().remove(each.id);
  }
  settleAll();
  // The state under test can only be reached if the studio lets its last part go; if it keeps one,
  // the test is skipped rather than failed.
  if (!rig->scenes().empty()) GTEST_SKIP() << "the studio never holds a show without a part";
  present(std::nullopt);
  EXPECT_EQ(picker()->count(), 0);
  type("sunday.namesheet.name", QStringLiteral("Anna"));
  press("sunday.namesheet.save");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(rig->scenes().empty());
}

TEST_F(NameSheetTest, ANameOfSpacesAndTabsCannotBeSaved) {
  openParts({part("sermon", "The word", "Sermon")});
  present(std::nullopt);
  EXPECT_FALSE(saveEnabled()) << "an empty name";
  type("sunday.namesheet.name", QStringLiteral(" \t  "));
  type("sunday.namesheet.title", QStringLiteral("Hope in the Waiting"));
  EXPECT_FALSE(saveEnabled());
  auto* save = in<QAbstractButton>("sunday.namesheet.save");
  // The click goes straight to the disabled button, so the test covers what happens on a press as
  // well as the look of the button: nothing closes and no name is saved.
  QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
  settleAll();
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(names().empty());
  grab("name-sheet-blank-name");

  // One character that is not blank is enough to enable Save, even behind a leading space.
  type("sunday.namesheet.name", QStringLiteral(" R"));
  EXPECT_TRUE(saveEnabled());
}

TEST_F(NameSheetTest, ReturnPressesNothingAndEscapeCancels) {
  openParts({part("sermon", "The word", "Sermon", LowerThird{"Anna", "Pastor", std::nullopt})});
  present(SceneID("sermon"));
  // An unsaved change is put in first, so that a Return or Enter that did save would show up as
  // "Ben" in the names.
  type("sunday.namesheet.name", QStringLiteral("Ben"));
  for (const char* name : {"sunday.namesheet.name", "sunday.namesheet.title"}) {
    QLineEdit& typing = field(name);
    typing.setFocus();
    // The main Return key and the keypad's Enter are different key codes in Qt, so both are tried
    // in each field.
    QTest::keyClick(&typing, Qt::Key_Return);
    QTest::keyClick(&typing, Qt::Key_Enter, Qt::KeypadModifier);
    settleAll();
    EXPECT_TRUE(sheet->isVisible()) << name;
    EXPECT_EQ(closed, 0) << name;
  }
  EXPECT_EQ(names(), (std::vector<Name>{{SceneID("sermon"), "The word", "Anna", "Pastor"}}));

  QTest::keyClick(&field("sunday.namesheet.title"), Qt::Key_Escape);
  settleAll();
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(names(), (std::vector<Name>{{SceneID("sermon"), "The word", "Anna", "Pastor"}}));
}

TEST_F(NameSheetTest, ShownAgainItShowsWhatIsSavedNotWhatWasTyped) {
  openParts({part("welcome", "Welcome", "Welcome", LowerThird{"Anna", "Pastor", std::nullopt}),
             part("notices", "Notices", "Notices"), part("sermon", "The word", "Sermon")});
  present(SceneID("welcome"));
  type("sunday.namesheet.name", QStringLiteral("Ben"));
  type("sunday.namesheet.title", QStringLiteral("Elder"));
  press("sunday.namesheet.cancel");
  EXPECT_EQ(closed, 1);
  // The same sheet object is opened again, so its fields have to be filled afresh from the studio;
  // "Ben" and "Elder" would still be there if it only became visible.
  sheet->open();
  settleAll();
  EXPECT_EQ(text("sunday.namesheet.name"), "Anna");
  EXPECT_EQ(text("sunday.namesheet.title"), "Pastor");

  // Adding: what was chosen and typed is gone, and the part a new name starts on is worked out
  // again from the names as they are now.
  present(std::nullopt);
  // Welcome has a name, and of the two parts without one the sermon at 2 comes before Notices at
  // 1.
  ASSERT_EQ(picker()->currentIndex(), 2);
  choose(0);
  type("sunday.namesheet.name", QStringLiteral("Carl"));
  press("sunday.namesheet.cancel");
  sheet->open();
  settleAll();
  EXPECT_EQ(text("sunday.namesheet.name"), "");
  EXPECT_EQ(picker()->currentIndex(), 2);

  press("sunday.namesheet.cancel");
  // Naming the sermon while the sheet is closed leaves Notices at 1 as the only part without a
  // name, so the next opening has to start there and not on the remembered 2.
  rig->sunday().setName("Dora", "", SceneID("sermon"));
  settleAll();
  sheet->open();
  settleAll();
  EXPECT_EQ(picker()->currentIndex(), 1) << "the one part left without a name";
  // One cancel of the editing sheet and two of the adding sheet; presenting the second sheet did
  // not reset the count.
  EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace NameSheetTests
