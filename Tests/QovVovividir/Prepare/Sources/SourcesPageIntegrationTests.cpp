// The Sources page over a church's real studio: the rows of every kind with their descriptions,
// statuses and actions, the hide-black picker, renaming, removing (from every scene and Live),
// the add-source wizard, a read-only list, bad input and what survives reopening the studio.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RowStage.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Prepare/Sources/SourcesPageFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Support/InputActionsFixture.h"

namespace {

using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::EditableRow;
using RigFixtures::Kind;
using RigFixtures::SourceID;
using Studio::InputActions;
using Studio::SavedInput;
using List = std::vector<SavedInput>;

// The registry's entry of a source in that role, nothing paired.
InputKit::SavedSource savedAs(InputKit::InputRole role) {
  InputKit::SavedSource who{};
  who.role = role;
  return who;
}

constexpr const char* suite = "Sources";

// A video file that the tests expect to read as holding its last picture until "Play again at the
// end" is chosen.
SavedInput loopsUnset() {
  return withUrl(record("clip", "Welcome clip", Kind::file), "file:///videos/clip.mp4");
}

// The input's own name is "Music"; the last argument is the application's name, which the row's
// detail repeats as "Sound only, from Player".
SavedInput appSound() {
  return record("app", "Music", Kind::appSound, "app:org.music.Player", "Player");
}

// The source's network name serves as the input's name too, and with "ndi:" in front as its
// reference, such as "ndi:HALL-PC (Cam 1)".
SavedInput ndi(const std::string& id, const std::string& source) {
  return record(id, source, Kind::ndi, "ndi:" + source, source);
}

// Looks at both sides of a change: the page's widgets, found by object name, and the studio's
// saved inputs behind them. The ask helpers go through a row's menu, so a test also fails when the
// menu item is gone.
class SourcesPageTest : public SourcesPageFixtures::SourcesPageStage<SheetFixtures::SheetTest> {
 protected:
  // The black delay is static state of the NDI runtime, not of the rig, so a test that opens a
  // studio or picks a delay would leave its value to the next test. It is put back after the page
  // is gone.
  void TearDown() override {
    SourcesPageStage::TearDown();
    InputKit::NDIRuntime::setBlackDelay(InputKit::NDIRuntime::standardBlackDelay);
  }

  QComboBox* picker() const { return named<QComboBox>("sources.hideblack"); }
  // The picker may be absent or merely hidden, and both count as not shown. isVisibleTo asks about
  // the widgets up to the page, so the answer does not depend on the window itself being on
  // screen.
  bool pickerShown() const { return picker() != nullptr && picker()->isVisibleTo(page.get()); }
  QLabel* said() const { return named<QLabel>("sources.said"); }
  // A hidden label reads as an empty sentence, whatever text it still holds.
  std::string saidText() const {
    return said()->isVisibleTo(page.get()) ? said()->text().toStdString() : std::string();
  }
  // Reads the studio's list rather than the row, so a test can tell a change that was stored from
  // one that is only displayed. An unknown id gives nullopt.
  std::optional<SavedInput> saved(const std::string& id) const {
    for (const SavedInput& each : rig->inputs().all()) {
      if (each.id == id) return each;
    }
    return std::nullopt;
  }

  // Opens the rename dialog through the row's menu.
  QovVovividir::RenameDialog* askRename(const std::string& id) {
    choose(id, "Rename");
    return page->renameDialog();
  }
  // The title must match the menu's whole text, with the single ellipsis character and not three
  // dots. The result is the alert the page holds, null when none is up.
  QMessageBox* askRemove(const std::string& id) {
    choose(id, "Remove\u2026");
    return page->removeAlert();
  }
  // A missing button is reported by its object name, because the click that follows would not say
  // which one was wanted.
  QPushButton* alertButton(QMessageBox& box, const char* name) {
    auto* found = box.findChild<QPushButton*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

// Opens over an explicitly empty list, then checks that what needs a source (rows, hide-black
// picker, sentence) stays away while the add button and the destinations panel are there.
TEST_F(SourcesPageTest, AnEmptyCatalogueSaysSoAndOffersOnlyAddSource) {
  open(List{});
  makePage();

  EXPECT_TRUE(shownRows().empty());
  // The headings are looked up by their text among the visible labels, so a heading that exists
  // but is hidden fails the test.
  QStringList texts;
  for (const QLabel* label : page->findChildren<QLabel*>()) {
    if (label->isVisible()) texts << label->text();
  }
  for (const char* text :
       {"Sources and destinations", "Set up once. Adding a source never shows it on the stream.",
        "Sources"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  }
  auto* empty = named<QLabel>("sources.empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), "No sources yet.");
  EXPECT_GE(empty->height(), 60);
  EXPECT_FALSE(pickerShown());
  auto* add = named<QovVovividir::QovButton>("sources.add");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isEnabled());
  EXPECT_EQ(add->text(), "Add source");
  EXPECT_EQ(saidText(), "");
  ASSERT_NE(named<QWidget>("destinations"), nullptr);
  EXPECT_EQ(named<QWidget>("destinations")->width(), 420);
  ViewTests::saveGrab(*page, suite, "empty");
}

// One input for each wording a row can be expected to have here, with two of them kept running so
// that their health shows as the row's status. The table below follows the order of this list,
// since the rows' order is checked too.
TEST_F(SourcesPageTest, EveryKindReadsItsWordsAndTheRunningOnesTheirHealth) {
  SavedInput switcher = record("desk", "Vision mixer", Kind::camera, "video2", "video2");
  // The kind stays camera; the role alone turns the expected detail from "Camera" into "A
  // switcher's output".
  switcher.who = savedAs(InputKit::InputRole::switcher);
  SavedInput pictures = record("pics", "Sermon pictures", Kind::pages);
  // Pages made from a list of pictures, against the "pdf" input of the same kind that has one
  // file: the two must read differently.
  pictures.pictures = std::vector<Platform::Url>{Platform::Url("file:///sermon/1.png")};
  List inputs = {record("camA", "Front camera", Kind::camera, "video0", "video0"),
                 record("camB", "Side camera", Kind::camera, "video1", "video1"),
                 switcher,
                 record("mic", "Sound desk", Kind::sound, "desk", "desk", 2),
                 withUrl(record("logo", "Logo", Kind::image), "file:///pictures/logo.png"),
                 loopsUnset(),
                 withUrl(record("pdf", "Sermon slides", Kind::pages), "file:///sermon.pdf"),
                 pictures,
                 withUrl(record("page", "Notices", Kind::webPage), "https://notices.example.org/"),
                 ndi("hall", "HALL-PC (Cam 1)"),
                 appSound(),
                 record("screen", "Left screen", Kind::screen, "screen:1", "Left")};
  // Both healths are in place before the studio opens, so that the inputs have them to report once
  // they run.
  maker->healths.insert_or_assign(SourceID("camA"), StreamBase::InputHealth::receiving());
  maker->healths.insert_or_assign(SourceID("camB"),
                                  StreamBase::InputHealth::noSignal("No picture from the camera"));
  open(inputs);
  rig->inputs().keepRunning({SourceID("camA"), SourceID("camB")});
  // Health is reported some time after keepRunning, so the test waits for it instead of counting
  // on it being there when the page is made.
  ASSERT_TRUE(eventually([&] { return rig->inputs().health(SourceID("camB")).has_value(); }));
  makePage();

  // A status is expected only for the two inputs kept running; the others have none, rather than
  // an empty text. Only the camera without a signal warns.
  const struct {
    const char* id;
    std::string detail;
    std::optional<std::string> status;
    bool warn;
  } rows[] = {
      {"camA", "Camera", "Ready", false},
      {"camB", "Camera", "No picture from the camera", true},
      {"desk", "A switcher's output", std::nullopt, false},
      {"mic", "Sound only", std::nullopt, false},
      {"logo", "Image", std::nullopt, false},
      {"clip", "Video file, holds its last picture", std::nullopt, false},
      {"pdf", "PDF, one page at a time", std::nullopt, false},
      {"pics", "Pages, one at a time", std::nullopt, false},
      {"page", "Web page, notices.example.org", std::nullopt, false},
      {"hall", "NDI\u00ae source on your network", std::nullopt, false},
      {"app", "Sound only, from Player", std::nullopt, false},
      {"screen", "This computer's screen", std::nullopt, false},
  };
  std::vector<std::string> order;
  for (const auto& each : rows) {
    SCOPED_TRACE(each.id);
    order.push_back(each.id);
    EditableRow* shown = row(each.id);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->inputs().detail, each.detail);
    EXPECT_EQ(shown->inputs().status, each.status);
    EXPECT_EQ(shown->inputs().warn, each.warn);
    EXPECT_EQ(shown->height(), 56);
    // These rows offer neither a drag handle nor a primary button: what can be done with them is
    // in the menu.
    EXPECT_FALSE(shown->inputs().handle.has_value());
    EXPECT_FALSE(shown->inputs().primary.has_value());
  }
  // shownRows sorts by position on the page, so this compares the order seen, not the order in
  // which the widgets were made.
  EXPECT_EQ(shownRows(), order);
  EXPECT_EQ(actions("camA"), (std::vector<std::string>{"Rename", "Remove\u2026"}));
  EXPECT_EQ(actions("clip"),
            (std::vector<std::string>{"Rename", "Play again at the end", "Remove\u2026"}));
  EXPECT_EQ(actions("app"),
            (std::vector<std::string>{"Rename", "Also play it on this computer", "Remove\u2026"}));
  EXPECT_TRUE(pickerShown());

  // A click picks the row; a click on another moves the pick.
  QTest::mouseClick(row("logo"), Qt::LeftButton, {}, QPoint(200, 20));
  settleAll();
  EXPECT_TRUE(row("logo")->inputs().selected);
  // The first row's pick must be taken back as well: two selected rows would pass a check of the
  // new one alone.
  QTest::mouseClick(row("mic"), Qt::LeftButton, {}, QPoint(200, 20));
  settleAll();
  EXPECT_FALSE(row("logo")->inputs().selected);
  EXPECT_TRUE(row("mic")->inputs().selected);
  ViewTests::saveGrab(*page, suite, "every-kind");
}

// Each choice is made and then undone through the menu, and the steps depend on their order,
// because the action a step chooses is the one the step before it left on offer.
TEST_F(SourcesPageTest, LoopingAndPlayingHereChangeTheirWordsTogether) {
  open(List{loopsUnset(), appSound()});
  makePage();

  const struct {
    const char* id;
    const char* action;
    std::string detail;  // afterwards
    std::string next;    // the action offered afterwards
  } steps[] = {
      {"clip", "Play again at the end", "Video file, plays again at its end",
       "Hold the last picture at the end"},
      {"clip", "Hold the last picture at the end", "Video file, holds its last picture",
       "Play again at the end"},
      {"app", "Also play it on this computer", "Sound only, from Player",
       "Only send it to the stream"},
      {"app", "Only send it to the stream", "Sound only, from Player",
       "Also play it on this computer"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    choose(step.id, step.action);
    EXPECT_EQ(row(step.id)->inputs().detail, step.detail);
    // Index 1 is the entry between Rename and Remove. For the application's sound the detail reads
    // the same both ways, so this entry is the only sign on the row that the choice was taken.
    EXPECT_EQ(actions(step.id)[1], step.next);
  }
  // The choices are back where they began on screen, and the studio has stored them as an explicit
  // false.
  EXPECT_EQ(saved("clip")->loops, false);
  EXPECT_EQ(saved("app")->playsHere, false);
}

// Starts from inputs without an NDI source, adds two and removes them one by one, so that the
// picker is seen to stay while one is left.
TEST_F(SourcesPageTest, TheHideBlackPickerComesWithTheFirstNDIInputAndGoesWithTheLast) {
  open(RigFixtures::churchInputs());
  makePage();
  EXPECT_FALSE(pickerShown());

  const InputKit::InputConfig hall = InputKit::NDIConfig{"HALL-PC (Cam 1)"};
  // add answers with a sentence when it refuses and with nullopt when the input was taken.
  ASSERT_EQ(rig->inputs().add({"HALL-PC (Cam 1)", "", hall}, "Hall", {}), std::nullopt);
  ASSERT_EQ(rig->inputs().add({"STAGE-PC (Cam 2)", "", InputKit::NDIConfig{"STAGE-PC (Cam 2)"}},
                              "Stage", {}),
            std::nullopt);
  settleAll();
  ASSERT_TRUE(pickerShown());
  auto* note = named<QLabel>("sources.hideblack.note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(page.get()));
  EXPECT_EQ(note->text(),
            "An NDI\u00ae picture that turns black is hidden until a picture comes back.");
  QStringList entries;
  for (int each = 0; each < picker()->count(); ++each) entries << picker()->itemText(each);
  EXPECT_EQ(entries, (QStringList{"Never hide", "100 ms", "300 ms", "1 s", "3 s"}));
  // With no stored delay the standard 0.3 seconds applies, the third entry.
  EXPECT_EQ(picker()->currentText(), "300 ms") << "nothing stored";
  ViewTests::saveGrab(*page, suite, "ndi-picker");

  // The studio gave the new inputs their ids, so they are looked up by kind. Collecting them first
  // also keeps the removals below from changing a list that is being walked.
  std::vector<std::string> ndiRows;
  for (const SavedInput& each : rig->inputs().all()) {
    if (each.kind == Kind::ndi) ndiRows.push_back(each.id);
  }
  ASSERT_EQ(ndiRows.size(), 2u);
  for (std::size_t each = 0; each < ndiRows.size(); ++each) {
    QMessageBox* alert = askRemove(ndiRows[each]);
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alertButton(*alert, "sources.removealert.remove"), Qt::LeftButton);
    settleAll();
    // After the first removal 1 < 2 holds and the picker must still be there; after the second 2 <
    // 2 does not, and it must be gone.
    EXPECT_EQ(pickerShown(), each + 1 < ndiRows.size()) << "after removing " << each + 1;
  }
}

TEST_F(SourcesPageTest, AChosenDelayIsAppliedStoredAndReadAgainAtTheNextOpening) {
  open(List{ndi("hall", "HALL-PC (Cam 1)")});
  makePage();
  QTest::mouseClick(picker(), Qt::LeftButton);
  // Emitting the signal does not move the combo box's own index, so the "1 s" expected below can
  // only come from the page setting the picker to what the studio now holds.
  picker()->activated(3);  // as a click on "1 s" in the open list ends
  settleAll();
  EXPECT_EQ(rig->inputs().blackSeconds(), 1);
  EXPECT_EQ(InputKit::NDIRuntime::blackDelay(), std::optional<double>(1));
  EXPECT_EQ(picker()->currentText(), "1 s");
  picker()->activated(0);
  settleAll();
  // "Never hide" is the absence of a delay in the runtime, not a delay of zero, which would hide a
  // black picture at once.
  EXPECT_EQ(InputKit::NDIRuntime::blackDelay(), std::nullopt) << "never hidden";

  // The page refers to the rig, so it has to go first; then the rig is shut down and let go before
  // another opens over the same defaults.
  page.reset();
  rig->shutdown();
  rig.reset();
  // Without a list the studio opens on what is already stored.
  open(std::nullopt);
  makePage();
  EXPECT_EQ(picker()->currentText(), "Never hide");
}

// Writes raw JSON text where the studio keeps its delay and checks both what it makes of it and
// which entry the picker shows. What is not a number falls back to 0.3 s, entry 2; -1 is raised to
// 0, "Never hide"; 1e300 is cut to 10 s, which no entry offers, so the index is -1 and nothing is
// shown as chosen.
TEST_F(SourcesPageTest, StoredDelaysThatAreNoChoiceShowNoEntryOrTheStandardOne) {
  const struct {
    const char* name;
    std::string stored;  // the stored value's JSON text
    int entry;           // -1: none
    double applied;
  } cases[] = {
      {"not a number", "NaN", 2, 0.3},   {"below nothing", "-1", 0, 0},
      {"far too long", "1e300", -1, 10}, {"a text", "\"3\"", 2, 0.3},
      {"one of the choices", "3", 4, 3},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Stored before the studio opens, because the value is read at opening.
    ASSERT_TRUE(defaults.set(InputActions::blackKey, SetupStore::Defaults::Data{each.stored}));
    open(List{ndi("hall", "HALL-PC (Cam 1)")});
    makePage();
    EXPECT_EQ(rig->inputs().blackSeconds(), each.applied);
    EXPECT_EQ(picker()->currentIndex(), each.entry);
    if (each.entry < 0) ViewTests::saveGrab(*page, suite, "ndi-picker-no-entry");
    // Each case needs a studio of its own, so this one is taken down, page first, before the next
    // value is stored.
    page.reset();
    rig->shutdown();
    rig.reset();
  }
}

// The cases run on one input and build on each other: "Wide shot", stored by the second, is what
// the Escape and the blank name must leave in place.
TEST_F(SourcesPageTest, ARenameTakesTheNameAsTypedAndBlankChangesNothing) {
  open(RigFixtures::churchInputs());
  makePage();
  enum class How { button, returnKey, escape };
  const struct {
    const char* name;
    QString typed;
    How how;
    std::string stored;
  } cases[] = {
      {"spaces around it, by the button", "  Pulpit  ", How::button, "Pulpit"},
      {"by Return", "Wide shot", How::returnKey, "Wide shot"},
      {"Escape", "Ignored", How::escape, "Wide shot"},
      {"spaces only", "   ", How::button, "Wide shot"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // A rename, taken or not, is expected to leave the page's sentence as it was, so blank input
    // brings no complaint.
    const std::string said = saidText();
    QovVovividir::RenameDialog* dialog = askRename("camA");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(RowTests::childrenOf<QovVovividir::OneLineText>(*dialog).size() > 0 &&
                RowTests::childrenOf<QovVovividir::OneLineText>(*dialog).front()->text() ==
                    "Rename source");
    EXPECT_EQ(dialog->field().placeholderText(), "Name");
    EXPECT_EQ(dialog->field().text().toStdString(), row("camA")->inputs().name);
    // The field opens filled with the current name, so it is emptied first; otherwise the typed
    // keys would be mixed with the old name.
    dialog->field().clear();
    QTest::keyClicks(&dialog->field(), each.typed);
    if (each.how == How::returnKey) ViewTests::saveGrab(*dialog, suite, "rename");
    if (each.how == How::escape) {
      QTest::keyClick(&dialog->field(), Qt::Key_Escape);
    } else if (each.how == How::returnKey) {
      QTest::keyClick(&dialog->field(), Qt::Key_Return);
    } else {
      QTest::mouseClick(&dialog->confirm(), Qt::LeftButton);
    }
    settleAll();
    // The dialog closes in all four cases, including the confirmed name of spaces only.
    EXPECT_EQ(page->renameDialog(), nullptr);
    EXPECT_EQ(saved("camA")->name, each.stored);
    EXPECT_EQ(row("camA")->inputs().name, each.stored);
    EXPECT_EQ(saidText(), said);
  }
}

// The same page over a studio with a saved show and its first scene on Live, so that a removal can
// be followed from the row into the scenes and the live picture.
class SourcesPageOnAirTest : public SourcesPageTest {
 protected:
  void SetUp() override {
    SourcesPageTest::SetUp();
    // The show has to be saved before the studio opens, since opening is when it is loaded and its
    // first scene put in Next.
    saveShow(ProgramFixtures::churchShow());
    open();
    // The studio opens with the first scene in Next; it is cut to Live.
    ASSERT_EQ(rig->state().next, StreamBase::SceneID("worship"));
    ASSERT_EQ(send(ProgramFixtures::cut()), std::nullopt);
    makePage();
  }
  // The scenes of the show that draw the source.
  std::vector<std::string> layersOf(const std::string& source) const {
    // Gathers the ids of scenes, not of layers, in the show's order: "camA" gives "worship" and
    // "notices".
    std::vector<std::string> found;
    for (const SceneCore::Scene& scene : rig->state().scenes.setup.scenes) {
      if (scene.inputs().contains(SourceID(source))) found.push_back(scene.id.rawValue);
    }
    return found;
  }
  // Live shows the layer: Live's picture keeps a gone source's layer, hidden.
  bool onAir(const std::string& layer) const {
    // Being in the composition is not enough: the layer's own visible flag decides, and a layer
    // that is not found counts as off air.
    for (const SceneCore::Layer& each : rig->state().live.side.composition.layers) {
      if (each.id == StreamBase::LayerID(layer)) return each.visible;
    }
    return false;
  }
};

// Turns the question down in both possible ways first, checking each time that list, row, scenes
// and Live are untouched, and only then confirms it. The same alert is asked for three times, so a
// refusal must also leave the page able to ask again.
TEST_F(SourcesPageOnAirTest, CancelAndEscapeKeepTheInputAndRemoveTakesItOffEverySceneAndLive) {
  // Two scenes and Live use the camera at the start; without this the checks after the removal
  // could pass on a show that never drew it.
  ASSERT_EQ(layersOf("camA"), (std::vector<std::string>{"worship", "notices"}));
  ASSERT_TRUE(onAir("worship-cam"));

  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
    QMessageBox* alert = askRemove("camA");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "Remove Front camera?");
    EXPECT_EQ(alert->informativeText(), "It leaves every scene, and Live at once if it is on air.");
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    if (!byEscape) ViewTests::saveGrab(*alert, suite, "remove-alert");
    if (byEscape) {
      QTest::keyClick(alert, Qt::Key_Escape);
    } else {
      QTest::mouseClick(alertButton(*alert, "sources.removealert.cancel"), Qt::LeftButton);
    }
    settleAll();
    // The page must let go of a closed alert, or the next askRemove could return the old one.
    EXPECT_EQ(page->removeAlert(), nullptr);
    EXPECT_TRUE(saved("camA").has_value());
    EXPECT_NE(row("camA"), nullptr);
    EXPECT_EQ(layersOf("camA").size(), 2u);
    EXPECT_TRUE(onAir("worship-cam"));
  }

  QMessageBox* alert = askRemove("camA");
  ASSERT_NE(alert, nullptr);
  // The role tells the platform's style and assistive tools which button destroys something, so it
  // is checked apart from the button's text.
  EXPECT_EQ(alert->buttonRole(alertButton(*alert, "sources.removealert.remove")),
            QMessageBox::DestructiveRole);
  QTest::mouseClick(alertButton(*alert, "sources.removealert.remove"), Qt::LeftButton);
  settleAll();
  EXPECT_FALSE(saved("camA").has_value());
  EXPECT_EQ(row("camA"), nullptr);
  EXPECT_TRUE(layersOf("camA").empty());
  EXPECT_FALSE(onAir("worship-cam"));
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"camB", "mic"}));
}

TEST_F(SourcesPageOnAirTest, ThePickedRowThatIsRemovedLeavesNoneSelected) {
  QTest::mouseClick(row("camB"), Qt::LeftButton, {}, QPoint(200, 20));
  settleAll();
  ASSERT_TRUE(row("camB")->inputs().selected);
  // Removed through the studio and not through the row's menu, so the page learns of it only from
  // the changed list and has to drop its pick by itself.
  rig->inputs().removeSource(SourceID("camB"));
  settleAll();
  for (const std::string& id : shownRows()) EXPECT_FALSE(row(id)->inputs().selected) << id;
}

// Opens the same menu from the keyboard and from the row's button and expects the same entries in
// the same order from both. withMenu is given the step that opens the menu and a look at it while
// it is open.
TEST_F(SourcesPageTest, TheMenuKeyAndTheMoreButtonOpenTheRowsActions) {
  open(List{loopsUnset()});
  makePage();
  EditableRow* shown = row("clip");
  ASSERT_NE(shown, nullptr);
  const QStringList wanted{"Rename", "Play again at the end", "Remove\u2026"};
  QStringList seen;
  EXPECT_TRUE(RowTests::withMenu([&] { QTest::keyClick(shown, Qt::Key_Menu); },
                                 [&](QMenu& menu) { seen = RowTests::titles(menu); }));
  EXPECT_EQ(seen, wanted);

  // The row is picked first, because the menu button is expected on the picked row.
  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(200, 20));
  settleAll();
  auto* more = page->findChild<QToolButton*>("sources.clip.more");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isVisible()) << "the picked row shows its menu button";
  EXPECT_EQ(more->accessibleName(), "More for Welcome clip");
  // Emptied so that the second comparison cannot pass on titles left from the first menu.
  seen.clear();
  EXPECT_TRUE(RowTests::withMenu([&] { QTest::mouseClick(more, Qt::LeftButton); },
                                 [&](QMenu& menu) {
                                   seen = RowTests::titles(menu);
                                   ViewTests::saveGrab(*page, suite, "row-menu");
                                 }));
  EXPECT_EQ(seen, wanted);
}

// The fixture's wizard factory notes what the page passes and then builds the real wizard, so the
// test can check both the arguments and the sheet that opens.
TEST_F(SourcesPageTest, AddSourceOpensTheWizardWithNoSceneLayerOrPreset) {
  open(RigFixtures::churchInputs());
  makePage();
  QTest::mouseClick(named<QovVovividir::QovButton>("sources.add"), Qt::LeftButton);
  settleAll();
  // One press must make one wizard; a second entry would mean that the page had built it twice.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].scene, std::nullopt);
  EXPECT_FALSE(asked[0].content) << "no library given";
  EXPECT_FALSE(asked[0].layer);
  EXPECT_FALSE(asked[0].preset);
  QovVovividir::AddSourceDialog* sheet = page->adding();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  // The wizard's own Cancel closes the sheet; the list is as it was.
  auto* cancel = sheet->findChild<QAbstractButton*>("addsource.cancel");
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  settleAll();
  EXPECT_EQ(page->adding(), nullptr);
  // Compares the entire list, so a source added, lost, changed or moved by a cancelled wizard
  // fails here.
  EXPECT_EQ(rig->inputs().all(), RigFixtures::churchInputs());
}

// Makes the stored list read-only, then tries each kind of change through the page and expects the
// same sentence and untouched rows each time.
TEST_F(SourcesPageTest, EveryChangeOfAReadOnlyListSaysWhyAndChangesNoRow) {
  {
    // A later build's catalogue over this build's own.
    const auto ours = store();
    ASSERT_TRUE(Studio::SavedInputs::save(List{loopsUnset(), appSound()}, *ours));
    // Declares "inputs" with a higher number than this build's own store does and saves an empty
    // list under it, which leaves two catalogues side by side.
    const auto newer = store({SetupStore::SetupKind("inputs", 6, {5})});
    ASSERT_TRUE(newer->save("inputs", "[]"));
  }
  open(std::nullopt);
  ASSERT_TRUE(rig->inputs().isReadOnly());
  makePage();
  const std::string sentence(Studio::SavedInputs::readOnlySentence);
  // The rows are those of this build's own catalogue; the empty list saved after it would have
  // shown none.
  ASSERT_EQ(shownRows(), (std::vector<std::string>{"clip", "app"}));

  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"plays again", [&] { choose("clip", "Play again at the end"); }},
      {"plays here", [&] { choose("app", "Also play it on this computer"); }},
      {"rename",
       [&] {
         QovVovividir::RenameDialog* dialog = askRename("clip");
         // An ASSERT inside a lambda leaves only the lambda, so the loop's own checks still run
         // after it.
         ASSERT_NE(dialog, nullptr);
         dialog->field().setText("Anything");
         QTest::keyClick(&dialog->field(), Qt::Key_Return);
         settleAll();
       }},
      {"remove",
       [&] {
         QMessageBox* alert = askRemove("clip");
         ASSERT_NE(alert, nullptr);
         QTest::mouseClick(alertButton(*alert, "sources.removealert.remove"), Qt::LeftButton);
         settleAll();
       }},
  };
  for (const auto& each : changes) {
    SCOPED_TRACE(each.name);
    // Clears the sentence of the change before, so each change has to bring it up anew.
    rig->say(std::nullopt);
    settleAll();
    EXPECT_EQ(saidText(), "");
    each.change();
    EXPECT_EQ(saidText(), sentence);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"clip", "app"}));
    EXPECT_EQ(row("clip")->inputs().name, "Welcome clip");
    EXPECT_EQ(row("clip")->inputs().detail, "Video file, holds its last picture");
    // The action on offer has not flipped, so the page does not show a choice the studio refused.
    EXPECT_EQ(actions("app")[1], "Also play it on this computer");
  }
  ViewTests::saveGrab(*page, suite, "read-only");
}

// Two awkward names and 498 plain ones make 500 rows, which also checks that a long list is laid
// out in full.
TEST_F(SourcesPageTest, HugeManyLinedAndManyNamesStayRowsOfOneLine) {
  List inputs;
  SavedInput huge = record("huge", std::string(10'000, 'W'), Kind::camera, "v0", "v0");
  // Holds both kinds of line break, as pasted text may.
  SavedInput lines = record("lines", "First line\nSecond line\r\nThird", Kind::camera, "v1", "v1");
  inputs.push_back(huge);
  inputs.push_back(lines);
  for (int each = 0; each < 498; ++each) {
    const std::string id = "pic" + std::to_string(each);
    inputs.push_back(withUrl(record(id, "Picture " + std::to_string(each), Kind::image),
                             "file:///pictures/" + id + ".png"));
  }
  open(inputs);
  makePage();
  EXPECT_EQ(shownRows().size(), 500u);
  for (const char* id : {"huge", "lines"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(row(id)->height(), 56);
    // A name that set the row's width would push it past the page's edge, so the width is checked
    // along with the height.
    EXPECT_LE(row(id)->width(), page->width());
  }
  ViewTests::saveGrab(*page, suite, "bad-names");

  // A rename of a mebibyte is the studio's to keep; the row stays one row.
  QovVovividir::RenameDialog* dialog = askRename("lines");
  ASSERT_NE(dialog, nullptr);
  const std::string mebibyte(1 << 20, 'M');
  // Set in one go, since typing 1,048,576 letters would mean as many key events.
  dialog->field().setText(QString::fromStdString(mebibyte));
  QTest::keyClick(&dialog->field(), Qt::Key_Return);
  settleAll();
  ASSERT_NE(row("lines"), nullptr);
  EXPECT_EQ(row("lines")->height(), 56);

  // The question keeps the huge name to one cut line.
  QMessageBox* alert = askRemove("huge");
  ASSERT_NE(alert, nullptr);
  // The limit counts the whole question, so of the 10,000 letters fewer than 200 can be left
  // between "Remove " and the closing ellipsis and question mark.
  EXPECT_LT(alert->text().size(), 200);
  EXPECT_TRUE(alert->text().startsWith("Remove WWW"));
  EXPECT_TRUE(alert->text().endsWith("\u2026?"));
  QTest::keyClick(alert, Qt::Key_Escape);
  settleAll();
  EXPECT_EQ(shownRows().size(), 500u);
}

// Makes one change of each stored sort through the page, opens the studio again over the same
// storage and reads them all back from the new page's widgets.
TEST_F(SourcesPageTest, ReopeningTheStudioKeepsRenamesLoopsPlaysHereAndTheDelay) {
  open(List{loopsUnset(), appSound(), ndi("hall", "HALL-PC (Cam 1)")});
  makePage();
  QovVovividir::RenameDialog* dialog = askRename("clip");
  ASSERT_NE(dialog, nullptr);
  dialog->field().setText("Opening film");
  QTest::keyClick(&dialog->field(), Qt::Key_Return);
  settleAll();
  choose("clip", "Play again at the end");
  choose("app", "Also play it on this computer");
  // Entry 4 is "3 s", which differs from the standard 300 ms, so a delay that was not stored would
  // show.
  picker()->activated(4);
  settleAll();

  // Taken down in full, page before rig, so that what the next page shows has to come from storage
  // and not from objects still in memory.
  page.reset();
  rig->shutdown();
  rig.reset();
  open(std::nullopt);
  makePage();
  EXPECT_EQ(row("clip")->inputs().name, "Opening film");
  EXPECT_EQ(row("clip")->inputs().detail, "Video file, plays again at its end");
  EXPECT_EQ(actions("app")[1], "Only send it to the stream");
  EXPECT_EQ(picker()->currentText(), "3 s");
}

TEST_F(SourcesPageTest, TheStudiosSentenceShowsInAmberUntilItIsCleared) {
  open(RigFixtures::churchInputs());
  makePage();
  // With nothing to say the label is hidden and takes no part in the page.
  EXPECT_FALSE(said()->isVisibleTo(page.get()));
  rig->say("Tessary could not save the change. Try again.");
  settleAll();
  EXPECT_EQ(saidText(), "Tessary could not save the change. Try again.");
  // As plain text, a sentence that quotes a name with markup in it is shown as written.
  EXPECT_EQ(said()->textFormat(), Qt::PlainText);
  // WindowText is the palette role a label draws its text with.
  EXPECT_EQ(said()->palette().color(QPalette::WindowText), QovVovividir::Theme::amber());
  ViewTests::saveGrab(*page, suite, "said");
  rig->say(std::nullopt);
  settleAll();
  EXPECT_FALSE(said()->isVisibleTo(page.get()));
}

}  // namespace
