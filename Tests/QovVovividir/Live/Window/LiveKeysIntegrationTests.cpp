/*
 * Sends key presses to a focused catcher widget over an open studio and judges each press in two
 * ways: by what changed in the program's state, and by whether the key reached the catcher. A key
 * the map takes must have its effect and stay out of the catcher's list; a key it leaves alone
 * must change nothing and turn up there. Most tests call openWith once, then startPosition, which
 * puts notices on air and worship in Next, so that a take, a cut or a cleared message can be told
 * apart. The catcher's list grows until a test clears it, so one check at the end can cover
 * several presses.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "InputKit/Adapters/Pages/PagesInput.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "Platform/Time/Date.h"
#include "Support/Documents/PdfDecks.h"

namespace {

using namespace LiveKeysFixtures;
using QovVovividir::LiveModel;
using SceneCore::CoreState;

// What a key did to the program, judged from the state before and after it.
using Effect = std::function<bool(const CoreState& before, const CoreState& after)>;

// Compares the whole state. It holds both for a key that is taken without effect and for one that
// is passed on, so it needs the check of the catcher beside it.
const Effect nothing = [](const CoreState& before, const CoreState& after) {
  return before == after;
};
// The live side already names worship while the fade still runs, so the scene alone can't tell a
// fade from a cut; the fade's presence does.
const Effect fadeBegun = [](const CoreState&, const CoreState& after) {
  return after.live.fade.has_value() && after.live.side.composition.scene == SceneID("worship");
};
// Differs from fadeBegun only in that no fade may be running, so Space and Return can't pass for
// each other.
const Effect cutMade = [](const CoreState&, const CoreState& after) {
  return !after.live.fade && after.live.side.composition.scene == SceneID("worship");
};
// Needs a start without a music break, which startPosition ensures by ending one that an earlier
// case left on.
const Effect musicBreakStarted = [](const CoreState& before, const CoreState& after) {
  return !before.live.musicBreak && after.live.musicBreak.has_value();
};
// The scene's name is captured by value because the effect is kept in a table and runs after the
// argument is gone. It looks only at the state after the key, so name a scene other than worship,
// which startPosition has already put in Next.
Effect nextIs(const std::string& scene) {
  return [scene](const CoreState&, const CoreState& after) { return after.next == SceneID(scene); };
}
// The notices' message is no longer seen on air; the camera under it stays.
const Effect graphicsCleared = [](const CoreState& before, const CoreState& after) {
  // Counts the graphic layers on the live side that are visible, so a graphic that is still in the
  // scene but hidden counts as gone.
  const auto seen = [](const CoreState& state) {
    int graphics = 0;
    for (const SceneCore::Layer& layer : state.live.side.composition.layers) {
      graphics += layer.isGraphic() && layer.visible ? 1 : 0;
    }
    return graphics;
  };
  // The first condition keeps the check from passing when no graphic was on air to begin with. The
  // last one rules out graphics that vanished because another scene came on air.
  return seen(before) > 0 && seen(after) == 0 &&
         after.live.side.composition.scene == SceneID("notices");
};

struct Gate {
  const char* name;
  std::function<void(LiveKeysTest&)> close;
};

// Each gate is closed alone, so a gate that fails to hold the keys back shows under its own name.
// The four keys would otherwise fade, cut, clear the message and put the sermon in Next, so each
// has something to change from the start position.
TEST_F(LiveKeysTest, KeysActOnlyWhileNothingElseClaimsTheKeyboard) {
  openWith(3);
  const std::vector<std::pair<const char*, std::function<void(LiveModel&)>>> flags = {
      {"go-live sheet", [](LiveModel& m) { m.goLive.set(true); }},
      {"end sheet", [](LiveModel& m) { m.end.set(true); }},
      {"next-service sheet", [](LiveModel& m) { m.nextService.set(true); }},
      {"add-layer sheet", [](LiveModel& m) { m.addLayer.set(true); }},
      {"set-PIN sheet", [](LiveModel& m) { m.setPIN.set(true); }},
      {"enter-PIN sheet", [](LiveModel& m) { m.enterPIN.set(true); }},
      {"reordering", [](LiveModel& m) { m.reordering.set(true); }},
      {"Prepare screen", [](LiveModel& m) { m.screen.set(LiveModel::Screen::prepare); }},
      {"After screen", [](LiveModel& m) { m.screen.set(LiveModel::Screen::after); }},
  };
  for (const auto& [name, raise] : flags) {
    SCOPED_TRACE(name);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_2}) {
      startPosition();
      raise(model);
      // Taken after the gate is closed, so that only the key's own effect is compared.
      const CoreState before = rig->state();
      catcher->keys.clear();
      QTest::keyClick(catcher, key);
      EXPECT_EQ(rig->state(), before) << key;
      EXPECT_EQ(catcher->keys, std::vector<int>{key}) << "the key reaches the focused control";
      // Opens the gate again; left closed, it would hide a failure of the next one.
      openAll();
    }
  }

  // The volunteer view handles its own keys while the lock is on.
  startPosition();
  ASSERT_TRUE(lock->setPIN("2468"));
  lock->lock();
  const CoreState locked = rig->state();
  QTest::keyClick(catcher, Qt::Key_Space);
  EXPECT_EQ(rig->state(), locked);
  ASSERT_TRUE(lock->unlock("2468", Platform::Date::now()));
  // Nothing has moved since startPosition, so worship is still in Next and the same key that did
  // nothing under the lock now has a scene to take.
  QTest::keyClick(catcher, Qt::Key_Space);
  EXPECT_TRUE(fadeBegun(locked, rig->state())) << "unlocked, Space takes again";
}

TEST_F(LiveKeysTest, TextFieldsDialogsPopupsAndTheBrowseWindowKeepTheirKeys) {
  openWith(3);

  startPosition();
  field->setFocus();
  // Space, 2 and Return would each act from here if the map took them. Return adds no text to a
  // one-line field, so the text ends as a space and a 2.
  const CoreState typing = rig->state();
  QTest::keyClick(field, Qt::Key_Space);
  QTest::keyClick(field, Qt::Key_2);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(rig->state(), typing);
  EXPECT_EQ(field->text(), QStringLiteral(" 2")) << "typed into the field";
  catcher->setFocus();

  // Escape that closes a menu must not clear the graphics on air.
  QMenu menu;
  menu.addAction(QStringLiteral("Rename"));
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  // Without an active popup the Escape below would not test the case of an open menu.
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  const CoreState menuOpen = rig->state();
  QTest::keyClick(&menu, Qt::Key_Escape);
  EXPECT_EQ(rig->state(), menuOpen);
  EXPECT_FALSE(menu.isVisible()) << "the menu took its Escape";

  for (const bool browse : {false, true}) {
    SCOPED_TRACE(browse ? "browse window" : "dialog");
    std::unique_ptr<QWidget> other = browse ? std::make_unique<QWidget>() : std::make_unique<QDialog>();
    // The plain window is told from others by this object name, while the dialog goes by its type
    // alone.
    if (browse) other->setObjectName(QStringLiteral("browse"));
    // The layout makes the catcher a child of the window, which deletes it at the end of each
    // round. It accepts its keys, so Return and Escape don't travel up to the dialog, where Escape
    // would close it.
    auto* inside = new KeyCatcher;
    (new QVBoxLayout(other.get()))->addWidget(inside);
    other->show();
    const CoreState before = rig->state();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
      QTest::keyClick(inside, key);
    }
    EXPECT_EQ(rig->state(), before);
    EXPECT_EQ(inside->keys, (std::vector<int>{Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}));
  }
}

// One table holds the keys that act, those that are taken without effect and those that are passed
// on. Every case starts again from startPosition, so their order doesn't matter to the notices on
// air or to worship in Next.
TEST_F(LiveKeysTest, EachKeyOfTheMapMakesItsOneCall) {
  openWith(3);
  const std::string front = row("worship-front")->letter.value_or("?");
  const std::string side = row("worship-side")->letter.value_or("?");
  ASSERT_NE(front, "?") << "worship uses both cameras, so its rows carry letters";
  ASSERT_NE(side, "?");
  // Qt numbers its letter keys in alphabetical order, so the letter's distance from A gives the
  // key: C is 2 past A and gives Key_C.
  const Qt::Key sideKey = static_cast<Qt::Key>(Qt::Key_A + (side.front() - 'A'));

  // Ignores both states and reads the row as it stands when the effect is called, which is after
  // the press. The row is found only while worship is listed, as startPosition leaves it.
  const Effect sideShown = [this](const CoreState&, const CoreState&) {
    return row("worship-side")->eye;
  };
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
    // Whether the focused control gets the key. This is separate from the effect because a taken
    // key may change nothing: 0 and Z both expect no change, but 0 is kept from the control and Z
    // arrives there.
    bool reaches;
    // The key's text when it differs from what QtTest would give (Caps Lock).
    std::optional<QString> text = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"Space takes with the fade", Qt::Key_Space, Qt::NoModifier, fadeBegun, false},
      {"Return cuts", Qt::Key_Return, Qt::NoModifier, cutMade, false},
      {"keypad Enter cuts", Qt::Key_Enter, Qt::KeypadModifier, cutMade, false},
      {"Option-B starts the music break", Qt::Key_B, Qt::AltModifier, musicBreakStarted, false},
      {"Escape clears the graphics", Qt::Key_Escape, Qt::NoModifier, graphicsCleared, false},
      {"Command-Space", Qt::Key_Space, Qt::MetaModifier, nothing, true},
      {"Control-Space", Qt::Key_Space, Qt::ControlModifier, nothing, true},
      {"Control-Return", Qt::Key_Return, Qt::ControlModifier, nothing, true},
      {"Shift-Option-B", Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier, nothing, true},
      {"Option-Space", Qt::Key_Space, Qt::AltModifier, nothing, true},
      {"Shift-Space", Qt::Key_Space, Qt::ShiftModifier, nothing, true},
      {"Shift-Escape", Qt::Key_Escape, Qt::ShiftModifier, nothing, true},
      {"2 puts the second scene in Next", Qt::Key_2, Qt::NoModifier, nextIs("sermon"), false},
      {"0 is taken and changes nothing", Qt::Key_0, Qt::NoModifier, nothing, false},
      {"5 of three scenes is taken and changes nothing", Qt::Key_5, Qt::NoModifier, nothing, false},
      {"Shift-1 puts nothing in Next", Qt::Key_1, Qt::ShiftModifier, nothing, true},
      {"Option-2 is passed on", Qt::Key_2, Qt::AltModifier, nothing, true},
      {"the side camera's letter shows it", sideKey, Qt::NoModifier, sideShown, false},
      {"its letter with Caps Lock shows it", sideKey, Qt::NoModifier, sideShown, false,
       QString::fromStdString(side)},
      {"a letter no row carries", Qt::Key_Z, Qt::NoModifier, nothing, true},
      {"an arrow with nothing selected", Qt::Key_Right, Qt::NoModifier, nothing, true},
      {"a function key", Qt::Key_F5, Qt::NoModifier, nothing, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    startPosition();
    const CoreState before = rig->state();
    catcher->keys.clear();
    if (each.text) {
      QTest::sendKeyEvent(QTest::Click, catcher, each.key, *each.text, each.modifiers);
    } else {
      QTest::keyClick(catcher, each.key, each.modifiers);
    }
    // Lets work queued on the main queue finish, so that a late change counts as the key's effect
    // too.
    main.runUntilIdle();
    EXPECT_TRUE(each.effect(before, rig->state()));
    EXPECT_EQ(catcher->keys.empty(), !each.reaches);
  }
}

TEST_F(LiveKeysTest, ShiftAndALetterPutTheLayerOnAirWithTheFade) {
  openWith(3);
  startPosition();
  // Puts worship itself on air, with its side camera hidden, so the key has a single layer to
  // bring on rather than a scene to change.
  rig->switcher().cut();
  rig->layers().showList(false);
  const std::optional<Studio::LayerItem> side = row("worship-side");
  ASSERT_TRUE(side && side->letter);
  // If the layer were on air already, finding it there after the key would prove nothing.
  ASSERT_NE(side->state, Studio::LayerItem::State::onAir);
  const CoreState before = rig->state();
  QTest::keyClick(catcher, static_cast<Qt::Key>(Qt::Key_A + (side->letter->front() - 'A')),
                  Qt::ShiftModifier);
  const auto& onAir = rig->state().live.side.composition.layers;
  EXPECT_TRUE(std::any_of(onAir.begin(), onAir.end(), [](const SceneCore::Layer& layer) {
    return layer.id == StreamBase::LayerID("worship-side") && layer.visible;
  }));
  ASSERT_TRUE(rig->state().live.fade.has_value());
  EXPECT_EQ(rig->state().live.fade->seconds, rig->switcher().fadeSeconds());
  EXPECT_NE(rig->state(), before);
  EXPECT_TRUE(catcher->keys.empty());
}

// There is no return to the start between the presses, so the second one meets the break the first
// one began. The catcher's list is read only at the end and so covers both.
TEST_F(LiveKeysTest, OptionBEndsTheMusicBreakItStarted) {
  openWith(3);
  startPosition();
  QTest::keyClick(catcher, Qt::Key_B, Qt::AltModifier);
  ASSERT_TRUE(rig->switcher().musicBreakOn());
  QTest::keyClick(catcher, Qt::Key_B, Qt::AltModifier);
  EXPECT_FALSE(rig->switcher().musicBreakOn());
  EXPECT_TRUE(catcher->keys.empty());
}

TEST_F(LiveKeysTest, ArrowsOnACameraLayerReachTheFocusedControl) {
  openWith(3);
  startPosition();
  // A camera has no pages to turn, so selecting one must not make the map keep the arrows, as a
  // selected deck does.
  rig->layers().select(StreamBase::LayerID("worship-front"));
  const CoreState before = rig->state();
  QTest::keyClick(catcher, Qt::Key_Left);
  QTest::keyClick(catcher, Qt::Key_Right);
  EXPECT_EQ(rig->state(), before);
  EXPECT_EQ(catcher->keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Right}));
}

// The sermon scene shows a real three-page PDF deck over its camera, and the deck is selected in
// Next: the arrows turn it within its pages, a held arrow keeps turning, and none reaches the
// focused control, not even the right arrow on the last page.
TEST_F(LiveKeysTest, ArrowsTurnTheSelectedDeckWithinItsPages) {
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  // Builds a real input for a pages config, since the test needs a deck that truly has pages; for
  // other configs it returns null.
  maker->real = [](const StreamBase::InputKey& key,
                   const InputKit::InputConfig& config) -> std::shared_ptr<InputKit::Input> {
    if (const auto* pages = config.as<InputKit::PagesConfig>()) {
      return InputKit::PagesInput::make(key, *pages, StreamBase::CanvasSize::hd);
    }
    return nullptr;
  };
  Studio::SavedInputs::List inputs = churchInputs();
  // The name "deck" ties three things together: this saved input, the picture layer in the sermon
  // scene and the source whose pages are read below.
  inputs.push_back(InputActionsFixtures::withUrl(
      InputActionsFixtures::record("deck", "Song words", Kind::pages),
      Platform::Url::fromFilePath(folder / "deck.pdf").absoluteString));
  SceneCore::SceneSetup show = keyShow(3);
  std::vector<SceneCore::Scene> scenes(show.scenes.begin(), show.scenes.end());
  // keyShow lists worship, sermon and notices in that order, so index 1 is the sermon.
  scenes[1] = ProgramFixtures::scene("sermon", {ProgramFixtures::picture("sermon-deck", "deck"),
                                                ProgramFixtures::picture("sermon-cam", "camB")});
  show.scenes = scenes;
  openWith(show, inputs);
  startPosition();
  // Both lines must follow startPosition, which puts worship in Next and clears the selection.
  rig->switcher().putInNext(SceneID("sermon"));
  rig->layers().select(StreamBase::LayerID("sermon-deck"));
  const SourceID deck("deck");
  // Waits until the deck reports three pages and the wanted one. Pages count from 0, so the last
  // of three is page 2.
  const auto shows = [&](int page) {
    return eventually([&] {
      const auto pages = rig->inputs().pages(deck);
      return pages && pages->count == 3 && pages->page == page;
    });
  };
  ASSERT_TRUE(shows(0));

  struct Step {
    const char* what;
    Qt::Key key;
    bool held;
    int page;
  };
  // The steps build on each other, starting from page 0: left stays at 0, right goes to 1, held
  // right to 2, right again stays at 2 and left returns to 1.
  const std::vector<Step> steps = {
      {"left on the first page", Qt::Key_Left, false, 0},
      {"right", Qt::Key_Right, false, 1},
      {"right held", Qt::Key_Right, true, 2},
      {"right on the last page", Qt::Key_Right, false, 2},
      {"left", Qt::Key_Left, false, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Sent as a separate press and release because keyClick can't mark a press as a repeat.
    QTest::simulateEvent(catcher, true, step.key, Qt::NoModifier, QString(), step.held);
    QTest::simulateEvent(catcher, false, step.key, Qt::NoModifier, QString(), false);
    EXPECT_TRUE(shows(step.page)) << rig->inputs().pages(deck)->page;
  }
  EXPECT_TRUE(catcher->keys.empty());
  EXPECT_EQ(rig->state().next, SceneID("sermon"));
}

TEST_F(LiveKeysTest, DigitsReachOnlyTheFirstNineOfTwelveScenes) {
  openWith(12);
  startPosition();
  // keyShow(12) adds s4 to s12 after its three named scenes, so the ninth scene is s9.
  QTest::keyClick(catcher, Qt::Key_9);
  EXPECT_EQ(rig->state().next, SceneID("s9"));
  // Typing 1 then 0 is two keys: the first scene, then nothing.
  QTest::keyClick(catcher, Qt::Key_1);
  // Were the two digits read together as 10, s10 would be in Next instead of worship.
  QTest::keyClick(catcher, Qt::Key_0);
  EXPECT_EQ(rig->state().next, SceneID("worship"));
  EXPECT_TRUE(catcher->keys.empty());
}

// A held key repeats its press; only the arrows may act on a repeat.
TEST_F(LiveKeysTest, AHeldKeyActsOnceButPassesNoRepeatOn) {
  openWith(3);
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // simulateEvent sends just the text it is given, so each case brings its own.
    QString text;
  };
  const std::vector<Case> cases = {
      {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
      {"Option-B", Qt::Key_B, Qt::AltModifier, QStringLiteral("b")},
      {"Space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")},
      {"3", Qt::Key_3, Qt::NoModifier, QStringLiteral("3")},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    startPosition();
    const CoreState before = rig->state();
    QTest::simulateEvent(catcher, true, each.key, each.modifiers, each.text, false);
    main.runUntilIdle();
    const CoreState afterFirst = rig->state();
    EXPECT_NE(afterFirst, before) << "the first press acts";
    // The number of repeats is odd on purpose of the check: if each one switched the music break,
    // the first press and five repeats would make six switches and leave it off, unlike the state
    // after the first press.
    for (int repeat = 0; repeat < 5; ++repeat) {
      QTest::simulateEvent(catcher, true, each.key, each.modifiers, each.text, true);
    }
    main.runUntilIdle();
    EXPECT_EQ(rig->state(), afterFirst) << "the repeats do nothing";
    QTest::simulateEvent(catcher, false, each.key, each.modifiers, each.text, false);
    EXPECT_TRUE(catcher->keys.empty()) << "nor do they reach the control";
  }
  // A repeated letter no row carries still types.
  QTest::simulateEvent(catcher, true, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"), true);
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_Z});
}

// The main queue isn't run between the key and the checks, so both the state and the engine's live
// plan must have changed by the time keyClick returns.
TEST_F(LiveKeysTest, OneTurnTakesAndCutsBeforeAnyEventIsProcessed) {
  openWith(3);
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
    startPosition();
    const StreamBase::RenderPlan shownBefore = rig->engine().plans().live;
    QTest::keyClick(catcher, key);
    // Both effects ignore the state before the key, so the same state can stand for both.
    EXPECT_TRUE((key == Qt::Key_Space ? fadeBegun : cutMade)(rig->state(), rig->state()));
    EXPECT_NE(rig->engine().plans().live, shownBefore);
    EXPECT_EQ(rig->engine().plans().live,
              rig->state().renderPlan(StreamBase::RenderTarget::live()));
  }
}

TEST_F(LiveKeysTest, TheCarryOnOfferKeepsEveryKey) {
  // The journal has to be on disk before the studio opens, or there is no interrupted service to
  // offer.
  leaveAnInterruptedService(folders);
  openWith(3);
  ASSERT_TRUE(rig->afterCrash().isOffered());
  const CoreState offered = rig->state();
  QTest::keyClick(catcher, Qt::Key_Return);
  QTest::keyClick(catcher, Qt::Key_3);
  EXPECT_EQ(rig->state(), offered);
  EXPECT_EQ(catcher->keys, (std::vector<int>{Qt::Key_Return, Qt::Key_3}));
  rig->afterCrash().startFresh();
  // The same key that was passed on during the offer now acts, so it was the offer that held it
  // back.
  QTest::keyClick(catcher, Qt::Key_3);
  EXPECT_EQ(rig->state().next, SceneID("notices"));
}

TEST_F(LiveKeysTest, InstallingAgainReplacesTheWatchAndRemovingEndsIt) {
  openWith(3);
  startPosition();
  // openWith has installed the keys once already, so this is a second install with no remove
  // between.
  keys.install(*rig, model);
  QTest::keyClick(catcher, Qt::Key_2);
  EXPECT_EQ(rig->state().next, SceneID("sermon")) << "one watch acts once";
  keys.remove();
  // Removing twice must do no harm; TearDown removes once more after this.
  keys.remove();
  QTest::keyClick(catcher, Qt::Key_3);
  EXPECT_EQ(rig->state().next, SceneID("sermon"));
  // Holding only the 3 also shows that the earlier 2 was taken and not passed on.
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_3});
}

// Keys, modifier sets and gate states at random: a closed gate, Command or Control, or a key
// outside the map never changes the program and always reaches the control.
TEST_F(LiveKeysTest, ARandomSweepChangesTheProgramOnlyThroughTheMap) {
  openWith(3);
  const std::vector<Qt::Key> mapped = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_B,
                                       Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right, Qt::Key_0,
                                       Qt::Key_4, Qt::Key_A};
  const std::vector<Qt::Key> others = {Qt::Key_PageUp, Qt::Key_Q, Qt::Key_F1, Qt::Key_Home,
                                       Qt::Key_Minus, Qt::Key_Delete, Qt::Key_Up};
  const Qt::KeyboardModifier modifiers[] = {Qt::ShiftModifier, Qt::AltModifier,
                                            Qt::ControlModifier, Qt::MetaModifier,
                                            Qt::KeypadModifier};
  const std::vector<std::function<void(LiveModel&)>> closings = {
      [](LiveModel& m) { m.goLive.set(true); }, [](LiveModel& m) { m.reordering.set(true); },
      [](LiveModel& m) { m.screen.set(LiveModel::Screen::after); },
      [](LiveModel& m) { m.enterPIN.set(true); }};
  // The fixed seed gives the same presses on each run, so the press number in a failure finds the
  // same key again.
  std::mt19937 random(79);
  for (int press = 0; press < 400; ++press) {
    const bool inMap = random() % 2 == 0;
    const Qt::Key key = inMap ? mapped[random() % mapped.size()] : others[random() % others.size()];
    Qt::KeyboardModifiers held;
    for (const Qt::KeyboardModifier each : modifiers) {
      if (random() % 3 == 0) held |= each;
    }
    // With four closings this draws 0 to 5 and shifts it to -2 to 3, so about a third of the
    // presses leave the gates open. The cast comes before the subtraction because the unsigned
    // value would wrap instead of going below zero.
    const int closing = static_cast<int>(random() % (closings.size() + 2)) - 2;
    if (closing >= 0) closings[static_cast<std::size_t>(closing)](model);
    // Marks the presses whose outcome is certain. A mapped key with open gates and neither Control
    // nor Meta may act or not, depending on the other modifiers and the state, so it is pressed
    // but not judged.
    const bool quiet = closing >= 0 || (held & (Qt::ControlModifier | Qt::MetaModifier)) || !inMap;
    const CoreState before = rig->state();
    catcher->keys.clear();
    QTest::keyClick(catcher, key, held);
    main.runUntilIdle();
    if (quiet) {
      ASSERT_EQ(rig->state(), before) << press;
      ASSERT_EQ(catcher->keys, std::vector<int>{key}) << press;
    }
    openAll();
    // Starts afresh after presses 0, 40, 80 and so on; in between, the state drifts with the keys
    // that act, so the quiet presses are tried from many states.
    if (press % 40 == 0) startPosition();
  }
}

}  // namespace
