/*
 * Puts LayerRow widgets on an off-window stage over a real studio and checks both directions of
 * their work: what a row shows for the item it is given, and what a click, key, menu choice or
 * drag does to the studio. The fixture saves a show, opens the studio and builds rows from copies
 * of the listed items, so a test can alter a copy without touching the studio. A row sends its
 * actions to the studio or to its owner's callbacks, and its item changes when the test calls
 * setInputs. Tests therefore read the studio again after an action and compare it with the copy
 * taken before. The last test places rows in a ReorderList and drags one by its grip with
 * hand-built mouse events.
 */
#include "QovVovividir/Layers/List/LayerRow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/RowStage.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Reorder/ReorderState.h"
#include "QovVovividir/Kit/Rows/EyeButton.h"
#include "QovVovividir/Kit/Rows/LayerHandle.h"
#include "QovVovividir/Kit/Rows/LockButton.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Rows/SoundButton.h"
#include "QovVovividir/Kit/Text/FilledLabel.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/InputThumbnail.h"
#include "QovVovividir/Layers/List/NDINotice.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Support/RigFixture.h"

namespace {

using QovVovividir::LayerRow;
using QovVovividir::QovButton;
using RowTests::childNamed;
using RowTests::childrenOf;
using RowTests::RowStage;
using StreamBase::LayerID;
using Studio::LayerItem;
using State = Studio::LayerItem::State;

// Layer rows over a church's real studio: the church show (worship: a lower third over camera
// A; sermon: the slides beside camera B; notices), its first scene in Next as the studio opens.
class LayerRowTest : public RigFixtures::RigTest {
 protected:
  void SetUp() override {
    // The show has to be saved before open(), since the studio reads it while opening; the other
    // way round the tests would not find the worship and sermon layers.
    saveShow(ProgramFixtures::churchShow());
    open();
  }
  // The rows go before the studio they read: their notices and thumbnails ask it on timers.
  void TearDown() override {
    // This also destroys the object that `stage` refers to, so nothing may use `stage` after this
    // line.
    stage_.reset();
    RigTest::TearDown();
  }

  // The listed scene's row of that layer, as the studio lists it now.
  LayerItem item(const std::string& id) const {
    // Gives back a copy, so a test can set fields on it to build a row without changing what the
    // studio holds.
    for (const LayerItem& each : rig->rows()) {
      if (each.id.rawValue == id) return each;
    }
    // A missing layer fails the test but still returns the first row, because a function with a
    // return value cannot use a fatal ASSERT. The listing must have at least one row for that.
    ADD_FAILURE() << "no row " << id;
    return rig->rows().front();
  }

  // A row of the live window's list (or of `target`'s stack) on the stage.
  LayerRow* row(const LayerItem& shown, LayerRow::Owner owner = {}, bool compact = false) {
    // Callbacks the test did not pass are filled in with ones that note the layer's ID, so
    // `removed` and `renamed` tell whether the row asked its owner. A callback passed by the test
    // is kept as it is.
    if (!owner.onRemove) owner.onRemove = [this](const LayerItem& gone) { removed.push_back(gone.id.rawValue); };
    if (!owner.onRename) owner.onRename = [this](const LayerItem& named) { renamed.push_back(named.id.rawValue); };
    // The braces hold the row's inputs in order: the item, the listed scene, whether it is
    // selected, and whether it is compact. The scene is read at this moment, so the wanted scene
    // must be listed before a row is built.
    return stage.add(new LayerRow(*rig, {shown, rig->listing().scene(), false, compact}, owner));
  }

  // The layer of the saved scene.
  const SceneCore::Layer* layer(const std::string& scene, const std::string& id) const {
    // Looks in the saved setup, not in the listing or in what is on air, so a test can check an
    // edit to a scene that is not listed. Null means that either the scene or the layer is absent.
    const SceneCore::Scene* found = rig->state().scenes.setup.scene(StreamBase::SceneID(scene));
    if (found == nullptr) return nullptr;
    for (const SceneCore::Layer& each : found->layers) {
      if (each.id.rawValue == id) return &each;
    }
    return nullptr;
  }

  std::optional<std::string> selected() const {
    // Turns the optional LayerID into an optional string, so tests can compare it with plain text
    // and still tell "nothing selected" apart.
    const auto chosen = rig->layers().selected();
    return chosen ? std::optional(chosen->rawValue) : std::nullopt;
  }

  // A row of the church's state as a test puts it: any of its fields set.
  LayerItem made(LayerItem shown, State state, std::string name, std::string place) {
    // The item came in by value, so the caller's own copy keeps its fields and can serve for
    // several made rows.
    shown.state = state;
    shown.name = std::move(name);
    shown.place = std::move(place);
    return shown;
  }

  // Held by pointer so that TearDown can destroy the stage, with its rows, ahead of the studio.
  // `stage` below is bound to it and must stay declared after it, as members are initialised in
  // order of declaration.
  std::unique_ptr<RowStage> stage_ = std::make_unique<RowStage>(760);
  RowStage& stage = *stage_;
  std::vector<std::string> removed;
  std::vector<std::string> renamed;
};

// Finds a part by its full object name: the prefix "layers.worship-cam" and the suffix ".eye" look
// up "layers.worship-cam.eye". Going through the row's own prefix lets the same suffix work for
// rows with an idPrefix of their own.
template <class Child>
Child& part(const LayerRow& row, const std::string& suffix) {
  Child* found = childNamed<Child>(row, row.prefix() + QString::fromStdString(suffix));
  EXPECT_NE(found, nullptr) << suffix;
  return *found;
}

QString visibleState(const LayerRow& row) { return part<QovVovividir::FilledLabel>(row, ".state").text(); }

// Two rows of the same layer stand side by side here, one with the default names and one with its
// own idPrefix, which keeps their object names apart.
TEST_F(LayerRowTest, NamesEveryPartWithThePrefixAndSpeaksTheTitles) {
  // Lists the scene in Next, as later tests assert. In the church show that is worship while
  // nothing has been cut to air.
  rig->layers().showList(true);
  LayerRow* cam = row(item("worship-cam"), {}, true);
  LayerItem heard = item("worship-cam");
  // Only the copy gets the microphone as its source. That is enough for the sound button to show,
  // so the row decides by its item's source and not by the layer's ID.
  heard.source = StreamBase::SourceID("mic");
  LayerRow* mic = row(heard, {.idPrefix = "scene.mic"});
  stage.present();

  EXPECT_EQ(cam->objectName(), "layers.worship-cam.select");
  EXPECT_EQ(cam->prefix(), "layers.worship-cam");
  for (const char* suffix : {".handle", ".eye", ".lock", ".state", ".remove"}) {
    EXPECT_TRUE(part<QWidget>(*cam, suffix).isVisible()) << suffix;
  }
  EXPECT_FALSE(part<QWidget>(*cam, ".sound").isVisible()) << "a camera carries no sound";
  EXPECT_TRUE(part<QWidget>(*mic, ".sound").isVisible());
  // Every row with a source carries its NDI notice, which stays empty unless the input is NDI.
  EXPECT_EQ(childrenOf<QovVovividir::NDINotice>(*cam).size(), 1u);
  EXPECT_EQ(childrenOf<QovVovividir::NDINotice>(*mic).size(), 1u);
  EXPECT_EQ(mic->objectName(), "scene.mic.select");

  const struct {
    const char* suffix;
    const char* spoken;
    const char* help;
  } actions[] = {{".queue", "Queue", "Queue"},
                 {".show", "Show now", "Puts it on air at once"},
                 {".clear", "Clear", "Clear"}};
  for (const auto& each : actions) {
    auto& action = part<QovButton>(*cam, each.suffix);
    // Asks Qt's accessibility layer, as a screen reader would, since a compact button draws its
    // symbol and its title could otherwise get lost for such a reader.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&action);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), each.spoken) << "compact, still its title";
    EXPECT_EQ(action.toolTip(), each.help);
    EXPECT_FALSE(action.symbol().empty()) << "compact shows the symbol";
  }
  auto& handle = part<QovVovividir::LayerHandle>(*cam, ".handle");
  EXPECT_EQ(handle.accessibleName(), "Drag to reorder");
  EXPECT_EQ(part<QWidget>(*cam, ".remove").toolTip(), "Remove from this scene");
}

// Goes through the row's parts one at a time and checks four effects after each click: selection,
// eye, lock and removal. At most one of them may happen, so a click that leaks from a button to
// the card under it shows up as an unwanted selection.
TEST_F(LayerRowTest, AClickRunsOnlyTheControlItLandsOnAndTheCardSelects) {
  ASSERT_EQ(send(ProgramFixtures::cut()), std::nullopt);
  ASSERT_EQ(rig->liveScene(), StreamBase::SceneID("worship"));
  const struct {
    const char* name;
    // The part clicked: a suffix, or "name", "place", "letter", "card".
    const char* part;
    bool selects;
  } cases[] = {
      {"the eye", ".eye", false},          {"the lock", ".lock", false},
      {"the remove button", ".remove", false}, {"Show now", ".show", false},
      {"Clear", ".clear", false},          {"Queue", ".queue", false},
      {"the name", "name", true},           {"where it sits", "place", true},
      {"the key letter's cell", "letter", true}, {"the empty card", "card", true},
      {"the thumbnail", "thumbnail", true},
      {"the grip, not dragged", ".handle", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Starts every case with nothing selected, or a selection left from the case before would hide
    // a click that failed to select or blame one that rightly did not.
    rig->layers().select(std::nullopt);
    // Read anew for each case because Show now, Clear and Queue are not undone below. The checks
    // compare `after` with this copy and so do not depend on what earlier cases did.
    const LayerItem before = item("worship-cam");
    LayerRow* shown = row(before);
    stage.present();
    removed.clear();
    const std::string clicked = each.part;
    QWidget* target = shown;
    QPoint point;
    if (clicked == "name" || clicked == "place") {
      // The name and the place are both OneLineText children without a suffix to look up, so they
      // are told apart by the text they show.
      for (auto* line : childrenOf<QovVovividir::OneLineText>(*shown)) {
        if (line->text() == QString::fromStdString(clicked == "name" ? before.name : before.place)) target = line;
      }
    } else if (clicked == "thumbnail") {
      target = childrenOf<QovVovividir::InputThumbnail>(*shown).front();
    } else if (clicked == "letter") {
      target = childrenOf<QLabel>(*shown).front();
    } else if (clicked == "card") {
      const QWidget& state = part<QWidget>(*shown, ".state");
      // Six points left of the state label and halfway down lies empty card. The target stays the
      // row itself, so this point is in the row's coordinates.
      point = QPoint(state.x() - 6, shown->height() / 2);
    } else {
      target = &part<QWidget>(*shown, clicked);
    }
    ASSERT_NE(target, nullptr);
    // A part is clicked at its own centre, in its own coordinates. The card case keeps the point
    // chosen above, since the row's centre could fall on one of its children.
    if (target != shown) point = target->rect().center();
    RowTests::click(*target, point);

    EXPECT_EQ(selected(), each.selects ? std::optional<std::string>("worship-cam") : std::nullopt);
    const LayerItem after = item("worship-cam");
    EXPECT_EQ(after.eye != before.eye, clicked == ".eye");
    EXPECT_EQ(after.locked != before.locked, clicked == ".lock");
    // The remove button only asks the owner: the ID lands in `removed` through the default
    // callback, and the layer stays in the studio for the following cases.
    EXPECT_EQ(removed, clicked == ".remove" ? std::vector<std::string>{"worship-cam"}
                                            : std::vector<std::string>{});
    // The eye and the lock did change the studio, so they are put back to shown and unlocked for
    // the next case.
    if (clicked == ".eye") rig->layers().eye(LayerID("worship-cam"), true);
    if (clicked == ".lock") rig->layers().lock(LayerID("worship-cam"), false);
    // Takes the row off the stage so that the next case lays out and clicks one row alone.
    delete shown;
  }
}

}  // namespace

namespace {

// Follows one click through the whole loop: the eye changes the studio, the row keeps its old
// picture, and the new item reaches it through setInputs.
TEST_F(LayerRowTest, TheEyeOfANextRowHidesTheLayerAndTheRowFollowsTheNextListingInPlace) {
  rig->layers().showList(true);
  ASSERT_EQ(rig->listing(), Studio::LayerListing::next(StreamBase::SceneID("worship")));
  LayerRow* shown = row(item("worship-cam"));
  stage.present();
  auto& eye = part<QovVovividir::EyeButton>(*shown, ".eye");
  ASSERT_TRUE(eye.inputs().on);
  RowTests::click(eye, eye.rect().center());
  // Checked fatally first, because the next line follows the pointer.
  ASSERT_NE(layer("worship", "worship-cam"), nullptr);
  EXPECT_FALSE(layer("worship", "worship-cam")->visible);
  EXPECT_TRUE(eye.inputs().on) << "the row shows what it is given, not what it did";

  shown->setInputs({item("worship-cam"), rig->listing().scene(), true, false});
  // Comparing addresses shows that the same button survived the update. That matters to anyone
  // holding a part across setInputs, as this test does with `eye`.
  EXPECT_EQ(&part<QovVovividir::EyeButton>(*shown, ".eye"), &eye) << "updated, not rebuilt";
  EXPECT_FALSE(eye.inputs().on);
  EXPECT_EQ(shown->inputs().selected, true);
}

TEST_F(LayerRowTest, ShowNowPutsTheLayerOnAirWithTheSwitchersStyle) {
  ASSERT_EQ(send(ProgramFixtures::cut()), std::nullopt);
  // With worship cut to air the camera is on air already. Clearing it first gives Show now
  // something to do, and the ASSERT on isEnabled below confirms that the button can be clicked.
  ASSERT_EQ(send(ProgramFixtures::clear("worship-cam")), std::nullopt);
  rig->switcher().setTransition(1);
  LayerRow* shown = row(item("worship-cam"));
  stage.present();
  auto& show = part<QovButton>(*shown, ".show");
  ASSERT_TRUE(show.isEnabled());
  RowTests::click(show, show.rect().center());
  const SceneCore::Live& live = rig->state().live;
  const auto& onAir = live.side.composition.layers;
  // Finding the layer on air is not enough, since a stack can hold a layer that is hidden; it must
  // also be visible.
  EXPECT_TRUE(std::any_of(onAir.begin(), onAir.end(), [](const SceneCore::Layer& each) {
    return each.id == LayerID("worship-cam") && each.visible;
  }));
  ASSERT_TRUE(live.fade.has_value());
  // The fade must carry the transition set on the switcher above. A row that showed the layer
  // without asking the switcher's style would leave `fade` empty or with another length.
  EXPECT_EQ(live.fade->seconds, 1);
  // The click alone does not renew the row's item, so the fresh listing is handed over before its
  // state words are read.
  shown->setInputs({item("worship-cam"), rig->listing().scene(), false, false});
  EXPECT_EQ(visibleState(*shown), "ON AIR");
}

TEST_F(LayerRowTest, ARefusedMoveLeavesTheRowAsItWasAndTheStudioSaysWhy) {
  rig->layers().showList(true);
  // The front row is chosen because it has nowhere higher to go, which makes "Move up" the one
  // move the studio is bound to refuse.
  const LayerItem top = rig->rows().front();
  LayerRow* shown = row(top);
  stage.present();
  shown->setFocus();
  QStringList items;
  // The first function opens the menu and the second works on it while it is open. The titles are
  // copied out there, so they can be compared after the menu has gone.
  ASSERT_TRUE(RowTests::withMenu([&] { QTest::keyClick(shown, Qt::Key_Menu); },
                                 [&](QMenu& menu) {
                                   items = RowTests::titles(menu);
                                   menu.actions().front()->trigger();
                                 }));
  EXPECT_EQ(items, (QStringList{"Move up", "Move down", "Bring to front", "Send to back", "-",
                                "Duplicate", "Rename"}));
  EXPECT_TRUE(rig->said().has_value()) << "the top layer cannot move up";
  // Whole items are compared, not just IDs, so any field changed by the refused move would fail
  // the test, in the studio here and in the row on the next line.
  EXPECT_EQ(rig->rows().front(), top);
  EXPECT_EQ(shown->inputs().item, top);
}

TEST_F(LayerRowTest, TheContextMenuDuplicatesAndAsksTheOwnerToRename) {
  rig->layers().showList(true);
  LayerRow* shown = row(item("worship-cam"));
  stage.present();
  // Counted before the menu is used, so that the duplicate shows as exactly one more row.
  const std::size_t layers = rig->rows().size();
  const auto choose = [&](const QString& title) {
    return RowTests::withMenu(
        [&] {
          // Built by hand to open the menu by the mouse route; the test above opens it with the
          // Menu key. The event wants the position twice, in the row's coordinates and on the
          // screen.
          QContextMenuEvent event(QContextMenuEvent::Mouse, {40, 20}, shown->mapToGlobal(QPoint(40, 20)));
          QApplication::sendEvent(shown, &event);
        },
        [&](QMenu& menu) {
          for (QAction* each : menu.actions()) {
            if (each->text() == title) each->trigger();
          }
        });
  };
  ASSERT_TRUE(choose("Duplicate"));
  EXPECT_EQ(rig->rows().size(), layers + 1);
  ASSERT_TRUE(choose("Rename"));
  // Duplicate went straight to the studio, but Rename only reaches the owner's callback, because
  // asking for the new name is the owner's part.
  EXPECT_EQ(renamed, std::vector<std::string>{"worship-cam"});
  EXPECT_TRUE(removed.empty()) << "the menu offers no removal";
}

// Puts the edited stack and the live listing on different scenes, sermon and worship, so that an
// action which went to the wrong one can be seen.
TEST_F(LayerRowTest, InAStackEditorTheRowActsOnThatStackAndSaysWhetherTheLayerShowsWhenTaken) {
  rig->board().pick(StreamBase::SceneID("sermon"));
  std::shared_ptr<Studio::StackEditor> editor = rig->board().editor();
  ASSERT_NE(editor, nullptr);
  // Sermon goes into Next just long enough for item() to find its camera in the listing. Once both
  // rows are built, worship goes back.
  ASSERT_EQ(send(ProgramFixtures::putInNext("sermon")), std::nullopt);
  rig->layers().showList(true);
  LayerItem cam = item("sermon-cam");
  // The row gets the editor as a bare pointer, so the shared pointer above is kept for the whole
  // test body.
  LayerRow* shown = row(cam, {.target = editor.get(), .idPrefix = "editor.sermon-cam"});
  // Changed after the first row took its copy, so one row shows the layer as visible and the other
  // as hidden.
  cam.eye = false;
  LayerRow* hidden = row(cam, {.target = editor.get(), .idPrefix = "editor.hidden"});
  ASSERT_EQ(send(ProgramFixtures::putInNext("worship")), std::nullopt);
  stage.present();
  stage.grab("stack-editor");

  for (const char* action : {".queue", ".show", ".clear"}) {
    // The parts are absent, not merely invisible: a row that works on an editor's stack has no
    // buttons for going on air.
    EXPECT_EQ(childNamed<QWidget>(*shown, shown->prefix() + action), nullptr) << action;
  }
  EXPECT_EQ(visibleState(*shown), "When taken");
  EXPECT_EQ(visibleState(*hidden), "Hidden");

  auto& eye = part<QWidget>(*shown, ".eye");
  RowTests::click(eye, eye.rect().center());
  EXPECT_FALSE(layer("sermon", "sermon-cam")->visible) << "the editor's stack";
  EXPECT_TRUE(layer("worship", "worship-cam")->visible);
  EXPECT_EQ(rig->listing(), Studio::LayerListing::next(StreamBase::SceneID("worship")))
      << "the live list is left alone";
  RowTests::click(*shown, QPoint(part<QWidget>(*shown, ".state").x() - 6, shown->height() / 2));
  // The click on the empty card selects in the editor's stack, not through rig->layers() as a row
  // of the live list does.
  EXPECT_EQ(editor->selected(), LayerID("sermon-cam"));
}

// Gives four rows the same name and place but different states, so any difference in their layout
// can only come from the state.
TEST_F(LayerRowTest, TheLiveListShowsTheStateAndCompactRowsTheSymbolsAlone) {
  rig->layers().showList(true);
  const LayerItem cam = item("worship-cam");
  const struct {
    State state;
    const char* words;
  } states[] = {{State::onAir, "ON AIR"}, {State::leaves, "LEAVES"}, {State::next, "NEXT"},
                {State::off, "Off"}};
  std::vector<LayerRow*> shown;
  for (const auto& each : states) {
    shown.push_back(row(made(cam, each.state, "Front camera", "Full screen")));
  }
  stage.present();
  stage.grab("live-rows");
  for (std::size_t index = 0; index < shown.size(); ++index) {
    EXPECT_EQ(visibleState(*shown[index]), states[index].words);
    EXPECT_EQ(part<QWidget>(*shown[index], ".state").accessibleName(), states[index].words);
  }
  // Every row ends at the same place, whatever its state says.
  for (LayerRow* each : shown) {
    // Each geometry is measured within its own row, so equal rectangles mean equal columns even
    // though the rows lie one below the other.
    EXPECT_EQ(part<QWidget>(*each, ".remove").geometry(), part<QWidget>(*shown[0], ".remove").geometry());
  }

  // The compact row gets its own stage, which is local and therefore gone before TearDown closes
  // the studio.
  RowStage compact;
  auto* tight = compact.add(new LayerRow(*rig, {cam, rig->listing().scene(), false, true}, {}));
  compact.present();
  compact.grab("live-row-compact");
  auto& wide = part<QovButton>(*shown[0], ".queue");
  auto& narrow = part<QovButton>(*tight, ".queue");
  EXPECT_LT(narrow.width(), wide.width());
  // The title is still set although the compact button shows its symbol; the spoken name checked
  // in the first test depends on such a title.
  EXPECT_EQ(narrow.text(), "Queue");
  EXPECT_EQ(narrow.symbol(), "tray.and.arrow.down");
  EXPECT_EQ(part<QovButton>(*tight, ".show").symbol(), "play.fill");
  EXPECT_EQ(part<QovButton>(*tight, ".clear").symbol(), "xmark");
}

TEST_F(LayerRowTest, TheHoldingSlidesRowKeepsTheRemoveButtonsPlaceEmpty) {
  rig->layers().showList(true);
  LayerItem holding = made(item("worship-cam"), State::onAir, "Holding slide", "Behind everything");
  // Kind and source are changed on a copy of a camera's item, as the holding slide is recognised
  // here by its kind and has no source.
  holding.kind = Studio::LayerRowKind::holdingSlide;
  holding.source.reset();
  LayerRow* plain = row(item("worship-cam"));
  LayerRow* held = row(holding);
  stage.present();
  stage.grab("holding-slide");
  EXPECT_FALSE(part<QWidget>(*held, ".remove").isVisible());
  // The state label sits left of the remove button, so its right edge would move outwards if the
  // hidden button gave up its space.
  EXPECT_EQ(part<QWidget>(*held, ".state").geometry().right(),
            part<QWidget>(*plain, ".state").geometry().right())
      << "the empty 28 pt space keeps the right edges aligned";
}

TEST_F(LayerRowTest, ALockedRowDimsItsGripWhichSaysLocked) {
  rig->layers().showList(true);
  LayerItem locked = item("worship-cam");
  // Locked on the copy alone: the studio's layer stays unlocked, so item() below yields an open
  // row to compare with.
  locked.locked = true;
  LayerRow* shown = row(locked);
  LayerRow* open = row(item("worship-cam"));
  stage.present();
  const QImage picture = stage.grab("locked");
  auto& grip = part<QovVovividir::LayerHandle>(*shown, ".handle");
  EXPECT_EQ(grip.toolTip(), "Locked");
  EXPECT_EQ(part<QovVovividir::LayerHandle>(*open, ".handle").toolTip(), "Drag to reorder");
  // The tooltip changes with the lock but the accessible name does not, so a test or tool that
  // finds the grip by that name works for both.
  EXPECT_EQ(grip.accessibleName(), "Drag to reorder");
  EXPECT_EQ(part<QovVovividir::LockButton>(*shown, ".lock").inputs().on, true);
  // The brightest point of each grip: the locked one's is darker.
  const auto brightest = [&](const QWidget& handle) {
    int most = 0;
    for (int x = 0; x < handle.width(); ++x) {
      for (int y = 0; y < handle.height(); ++y)
        most = std::max(most, KitTests::sample(picture, handle, {x, y}).lightness());
    }
    return most;
  };
  EXPECT_LT(brightest(grip), brightest(part<QWidget>(*open, ".handle")) - 40);
}

TEST_F(LayerRowTest, TheNoteShowsOnlyWhileTheLayerCannotBeShown) {
  rig->layers().showList(true);
  const std::string note = "No name yet: type one to show it";
  for (const bool canShow : {false, true}) {
    LayerItem named = item("worship-name");
    named.note = note;
    named.canShow = canShow;
    LayerRow* shown = row(named);
    stage.present();
    if (!canShow) stage.grab("with-a-note");
    bool seen = false;
    for (auto* line : childrenOf<QovVovividir::OneLineText>(*shown)) {
      // The line may exist and carry the note while hidden, so both its visibility and its text
      // count.
      seen = seen || (line->isVisible() && line->text() == QString::fromStdString(note));
    }
    EXPECT_EQ(seen, !canShow);
    delete shown;
  }
}

TEST_F(LayerRowTest, LongNamesAndNotesStayOnOneCutLineAndTheNameKeepsNinetyPoints) {
  rig->layers().showList(true);
  std::string longer;
  // Each line is 12 characters plus its digits. Over 700 lines that is 8,400 plus 1,990 digits,
  // 10,390 in all, just past the 10,000 asserted next.
  for (int line = 0; line < 700; ++line) longer += "Line " + std::to_string(line) + " of it\n";
  ASSERT_GE(longer.size(), 10'000u);
  LayerItem named = made(item("worship-name"), State::next, longer, longer);
  named.note = longer;
  named.canShow = false;
  named.letter = std::nullopt;
  LayerRow* shown = row(named);
  LayerRow* plain = row(item("worship-name"));
  stage.present();
  stage.grab("long-texts");
  // An ordinary row of the same layer is the measure: if the line breaks in the long texts were
  // drawn, this row would be the taller one.
  EXPECT_EQ(shown->height(), plain->height()) << "one line each";
  EXPECT_GE(shown->height(), LayerRow::leastHeight);
  EXPECT_LE(shown->width(), stage.width());
  for (auto* line : childrenOf<QovVovividir::OneLineText>(*shown)) {
    if (!line->isVisible()) continue;
    EXPECT_FALSE(line->drawnText().contains('\n'));
    // U+2026 is the ellipsis, which shows that the text was cut to fit and not just clipped at the
    // edge.
    EXPECT_TRUE(line->drawnText().endsWith(QChar(0x2026))) << line->drawnText().left(40).toStdString();
    EXPECT_LE(line->geometry().right(), shown->width());
  }
  const QWidget* column = childrenOf<QovVovividir::OneLineText>(*shown).front()->parentWidget();
  EXPECT_GE(column->width(), LayerRow::leastNameWidth);
  EXPECT_FALSE(part<QWidget>(*shown, ".sound").isVisible()) << "a graphic has no source";
  EXPECT_TRUE(childrenOf<QovVovividir::NDINotice>(*shown).empty()) << "nor an NDI notice";
  auto* letter = childrenOf<QLabel>(*shown).front();
  // The cell for the key letter keeps its 14 points without a letter, so names line up between
  // rows with and without one.
  EXPECT_EQ(letter->width(), 14);
  EXPECT_TRUE(letter->text().isEmpty());
}

TEST_F(LayerRowTest, TheSoundButtonSwitchesTheSourcesSoundInTheCatalogue) {
  rig->layers().showList(true);
  LayerItem heard = item("worship-cam");
  heard.source = StreamBase::SourceID("mic");
  LayerRow* shown = row(heard);
  stage.present();
  auto& sound = part<QovVovividir::SoundButton>(*shown, ".sound");
  ASSERT_TRUE(sound.inputs().on);
  RowTests::click(sound, sound.rect().center());
  EXPECT_FALSE(rig->inputs().soundOn(StreamBase::SourceID("mic")));
  // No setInputs is needed here: unlike the eye, the sound button follows the catalogue by itself.
  EXPECT_FALSE(sound.inputs().on);
  EXPECT_EQ(selected(), std::nullopt);
}

TEST_F(LayerRowTest, TheRowsAccessiblePressSelectsTheLayer) {
  rig->layers().showList(true);
  LayerRow* shown = row(item("worship-cam"));
  stage.present();
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(shown);
  ASSERT_NE(described, nullptr);
  QAccessibleActionInterface* press = described->actionInterface();
  ASSERT_NE(press, nullptr);
  // Presses through the accessibility interface with no mouse event, the way assistive software
  // selects a layer.
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(selected(), "worship-cam");
}

}  // namespace

namespace {

// The person's pointer with the left button held on a row's grip: events built by hand, since
// QTest's mouse moves do not carry a held button.
struct Grip {
  // Starts 14 points in from the grip's corner and presses at once, so making a Grip already
  // begins the gesture. The grip widget must outlive it.
  explicit Grip(QWidget& grip) : handle(grip), global(grip.mapToGlobal(QPointF(14, 14))) {
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  }
  void by(double down) {
    global += QPointF(0, down);
    // A move names no button of its own but reports the left one as held; without that a widget
    // would take it for hovering.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
  }
  void release() { send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }
  void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The local position is worked out from the global one for every event, because the grip
    // travels with its row during a drag.
    QMouseEvent event(type, handle.mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&handle, &event);
  }

  QWidget& handle;
  QPointF global;
};

TEST_F(LayerRowTest, TheGripDragsTheRowInItsListAndALockedGripMovesNothing) {
  // The unlocked pass really moves a layer, so the locked pass reads the rows and their order
  // again at the top of the loop.
  rig->layers().showList(true);
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "free");
    const std::vector<LayerItem> rows = rig->rows();
    ASSERT_GE(rows.size(), 2u);
    std::vector<LayerID> order;
    for (const LayerItem& each : rows) order.push_back(each.id);
    std::vector<std::pair<std::string, int>> moves;
    auto* list = stage.add(new QovVovividir::ReorderList(
        "layers.list", 8, [&](const LayerID& id, int slot) {
          moves.emplace_back(id.rawValue, slot);
          // Passes the order as it was before the drag, since the slot number only makes sense
          // against that order.
          rig->layers().move(id, slot, order);
        }));
    std::vector<QovVovividir::ReorderList::Row> listed;
    for (LayerItem each : rows) {
      each.locked = locked;
      listed.push_back({each.id, new LayerRow(*rig, {each, rig->listing().scene(), false, false}, {})});
    }
    // Fetched before setRows, because the vector is moved away there.
    auto* top = dynamic_cast<LayerRow*>(listed.front().widget);
    list->setRows(std::move(listed));
    stage.present();
    ASSERT_EQ(QovVovividir::ReorderList::of(top), list);
    Grip grip(part<QWidget>(*top, ".handle"));
    // The steps add up: 1 point is under the limit, and 2 more make 3 points from the press, which
    // starts a drag if the grip is free.
    grip.by(1);
    EXPECT_FALSE(list->state().dragging()) << "less than 2 pt is no drag";
    grip.by(2);
    EXPECT_EQ(list->state().dragging().has_value(), !locked);
    grip.by(top->height() + 30);
    grip.release();
    if (locked) {
      EXPECT_TRUE(moves.empty());
      EXPECT_EQ(rig->rows(), rows);
      EXPECT_EQ(selected(), std::nullopt) << "a drag is no click";
    } else {
      // Slots count the gaps between rows before the dragged one is taken out: 0 is above the
      // first row, 1 below it and 2 below the second. Slot 2 therefore puts the top row at index
      // 1, as the next check reads it.
      EXPECT_EQ(moves, (std::vector<std::pair<std::string, int>>{{order[0].rawValue, 2}}));
      EXPECT_EQ(rig->rows()[1].id, order[0]) << "the studio moved the layer down";
    }
    // Takes the list away before the next pass, so the locked rows are laid out and dragged on
    // their own.
    delete list;
  }
}

}  // namespace
