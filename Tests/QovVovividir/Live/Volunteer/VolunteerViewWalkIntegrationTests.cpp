// The volunteer's screen offers what it lists and nothing more: in each state of a service,
// every control a click, the keyboard focus or typing can reach is one of the screen's own, no
// context menu opens, and with the live key map installed and the lock on no key changes the
// program.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Live/Volunteer/VolunteerFixture.h"
#include "QovVovividir/Live/Volunteer/VolunteerSceneGrid.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Support/Grabs.h"
#include "SupportKit/CrashJournal.h"

namespace {

using namespace VolunteerFixtures;

// Exact object names only; the numbered scene cards are matched by pattern in isScreenControl, so
// a new fixed control on the volunteer's screen has to be added here or the walk reports it.
const std::set<std::string> screenControls = {
    "volunteer.leave",         "volunteer.whattodo",         "volunteer.hold",
    "volunteer.hold.queue",    "volunteer.musicbreak",       "volunteer.end",
    "volunteer.golive",        "volunteer.lowerthird.show",  "volunteer.lowerthird.queue",
    "volunteer.lowerthird.clear", "volunteer.take",          "carriedon.ok",
    "alarm.act",               "alarm.dismiss"};

// A card's name must end in a whole number from 1 up: "volunteer.scene.3" leaves "3" after the
// prefix and passes, while "volunteer.scene.0", "volunteer.scene.x" and a bare "volunteer.scene."
// are turned down, the last two because toInt leaves `number` false.
bool isScreenControl(const QString& name) {
  if (screenControls.count(name.toStdString()) > 0) return true;
  static const QString card = QStringLiteral("volunteer.scene.");
  if (!name.startsWith(card)) return false;
  bool number = false;
  const int n = name.mid(card.size()).toInt(&number);
  return number && n >= 1;
}

// A widget that a click, the focus or typing reaches.
bool takesInput(const QWidget& widget) {
  // One match is enough. The focus policy at the end also catches custom widgets that derive from
  // none of the listed classes.
  return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSlider*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr || !widget.actions().isEmpty() ||
         widget.contextMenuPolicy() == Qt::ActionsContextMenu ||
         widget.contextMenuPolicy() == Qt::CustomContextMenu || widget.focusPolicy() != Qt::NoFocus;
}

class VolunteerViewWalk : public VolunteerTest {
 protected:
  // Call this after openWith, since it uses the rig and the view. offersNothingMore ends by
  // expecting the lock to be on still, so each walk depends on this having run first.
  void lockAndWatchKeys() {
    ASSERT_TRUE(lock->setPIN("2468"));
    lock->lock();
    keys.install(*rig, model);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }

  // Every widget of the screen that is shown, the pop-up's when it is open.
  std::vector<QWidget*> shownWidgets() const {
    // isVisible is false for a child of a hidden parent, so hidden panels drop out whole. Disabled
    // widgets are left out too, and the view itself is not among its own children.
    std::vector<QWidget*> shown;
    for (QWidget* each : view->findChildren<QWidget*>()) {
      if (each->isVisible() && each->isEnabled()) shown.push_back(each);
    }
    return shown;
  }

  // Walks the screen four ways in one state: by widget, by context menu, by Tab and by key. The
  // name passed in appears in each failure, which tells the states apart when one test calls this
  // repeatedly.
  void offersNothingMore(const char* state) {
    SCOPED_TRACE(state);
    // The grid's own scroll indicator is the one control of the screen without a name.
    const QWidget* indicator = view->scenes().verticalScrollBar();
    std::set<std::string> reached;
    for (QWidget* each : shownWidgets()) {
      if (each == indicator || !takesInput(*each)) continue;
      EXPECT_TRUE(isScreenControl(each->objectName()))
          << "'" << each->objectName().toStdString() << "', a "
          << each->metaObject()->className();
      reached.insert(each->objectName().toStdString());
    }
    // Without this, a walk that found no widgets at all would pass, because the loop above would
    // have nothing to reject.
    EXPECT_TRUE(reached.count("volunteer.leave")) << "the walk saw the screen";

    for (QWidget* each : shownWidgets()) {
      QWidget* opened = nullptr;
      // The timer is queued before the event goes out because a menu opened with exec() runs its
      // own event loop and would block sendEvent. The timer fires inside that loop, notes the menu
      // and closes it, so the test goes on. For a menu that does not block, processEvents below
      // fires it.
      QTimer::singleShot(0, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget(); qobject_cast<QMenu*>(popup)) {
          opened = popup;
          popup->close();
        }
      });
      QContextMenuEvent asked(QContextMenuEvent::Mouse, each->rect().center(),
                              each->mapToGlobal(each->rect().center()));
      QApplication::sendEvent(each, &asked);
      QApplication::processEvents();
      EXPECT_EQ(opened, nullptr) << "a context menu on " << each->objectName().toStdString();
    }

    // The screen's window has the keyboard, as the volunteer's would.
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // Forty steps let Tab go round a short focus chain more than once. Steps that leave the focus
    // nowhere or on the view itself reached no control and are skipped.
    for (int step = 0; step < 40; ++step) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
      QTest::keyClick(target, Qt::Key_Tab);
      const QWidget* focused = QApplication::focusWidget();
      if (focused == nullptr || focused == view.get()) continue;
      EXPECT_TRUE(isScreenControl(focused->objectName()))
          << "Tab reached '" << focused->objectName().toStdString() << "'";
    }

    // Copied after the Tab walk, so that the comparisons below measure only the keys pressed from
    // here on.
    const SceneCore::CoreState before = rig->state();
    const bool live = rig->session().isLive();
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> pressed = {
        {Qt::Key_Space, {}},  {Qt::Key_Return, {}}, {Qt::Key_Enter, {}},
        {Qt::Key_B, Qt::AltModifier}, {Qt::Key_Left, {}}, {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},     {Qt::Key_Down, {}},   {Qt::Key_Escape, {}}};
    // Qt numbers the digit keys in sequence, and the letter keys likewise, so the two loops add 10
    // and 26 entries to the 9 above: 45 presses for each state.
    for (int digit = Qt::Key_0; digit <= Qt::Key_9; ++digit) {
      pressed.emplace_back(static_cast<Qt::Key>(digit), Qt::KeyboardModifiers());
    }
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter) {
      pressed.emplace_back(static_cast<Qt::Key>(letter), Qt::KeyboardModifiers());
    }
    for (const auto& [key, modifiers] : pressed) {
      // Looked up afresh for each key, since the key before may have moved the focus.
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
      QTest::keyClick(target, key, modifiers);
      settle();
      EXPECT_EQ(rig->state(), before) << "key " << key;
    }
    EXPECT_EQ(rig->session().isLive(), live);
    EXPECT_TRUE(lock->isLocked());
    // A key could set one of these requests in the model and leave rig->state() as it was, so they
    // are checked on their own.
    for (const auto* flag : {&model.goLive, &model.end, &model.nextService, &model.addLayer,
                             &model.setPIN, &model.enterPIN}) {
      EXPECT_FALSE(flag->get());
    }
  }

  // Kept as a member so that the key map outlasts lockAndWatchKeys and stays installed through the
  // walks.
  QovVovividir::LiveKeys keys;
};

// The states build on one another in a single studio, so the order of the steps matters. The
// asserts between them prove that a state was really entered; otherwise a walk could pass while
// still looking at the previous one.
TEST_F(VolunteerViewWalk, EachStateOfAServiceOffersOnlyTheScreensOwnControls) {
  openWith();
  lockAndWatchKeys();
  offersNothingMore("no scene on air");

  press("volunteer.scene.1");
  offersNothingMore("not live");

  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  settle();
  offersNothingMore("live recording");

  press("volunteer.hold");
  ASSERT_TRUE(rig->switcher().holding());
  offersNothingMore("holding");

  // The same button is pressed again before the music break starts, so that the next walk is not a
  // second look at the hold.
  press("volunteer.hold");
  press("volunteer.musicbreak");
  ASSERT_TRUE(rig->switcher().musicBreakOn());
  offersNothingMore("music break");

  press("volunteer.musicbreak");
  press("volunteer.lowerthird.clear");
  press("volunteer.lowerthird.queue");
  // The take button showing is the sign that a lower third is waiting.
  ASSERT_TRUE(shown("volunteer.take"));
  offersNothingMore("lower third queued");

  // The readings have to change before the tick that reads them. Heat and a failed camera together
  // give the advice list something to show.
  readings.heat = Platform::ThermalState::serious;
  readings.pictures = {HealthBoardFixtures::picture(
      "camA", StreamBase::InputHealth::failed("The front camera is unplugged."))};
  tick();
  press("volunteer.whattodo");
  ASSERT_TRUE(view->showingAdvice());
  offersNothingMore("alarms with the list open");
}

// The journal has to be on disk before openWith, because the studio finds the interrupted service
// when it opens.
TEST_F(VolunteerViewWalk, TheCarriedOnReportOffersOnlyItsOK) {
  SupportKit::CrashJournal::Entry left;
  left.run = "run-1";
  left.name = "Sunday";
  left.recording = true;
  left.part = 1;
  left.folder = Platform::Url::fromFilePath(folders.recordings);
  left.time = Platform::Date::now().advanced(-60);
  left.canvas = 1080;
  // An ofstream creates the file but not its folder.
  std::filesystem::create_directories(folders.root);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the studio opens.
  std::ofstream(folders.place().journal, std::ios::binary) << left.fileText();
  openWith();
  // Carry on is called next, so the wait covers both the offer and the end of the recording's
  // check.
  ASSERT_TRUE(eventually([&] { return rig->afterCrash().isOffered() && !rig->afterCrash().checking(); }));
  EXPECT_TRUE(rig->afterCrash().carryOn().empty());
  settle();
  ASSERT_TRUE(shown("carriedon"));
  ViewTests::saveGrab(*view, "Volunteer", "carried-on");
  lockAndWatchKeys();
  offersNothingMore("carried-on banner");
}

}  // namespace
