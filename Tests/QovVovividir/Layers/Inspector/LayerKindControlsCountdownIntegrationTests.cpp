/*
 * Runs the countdown part of the layer inspector against a running studio. A test lists a scene,
 * builds the controls over its countdown row, works the time picker with key presses, then
 * compares the picker and its notes with the countdown the studio holds and the messages it said.
 * Events have to settle between a step and its check. The view holds references into the studio,
 * so it must be gone before the studio is closed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/RozuvaPictures.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Layers/Countdowns/CountdownControls.h"
#include "QovVovividir/Layers/Countdowns/CountdownPicker.h"
#include "QovVovividir/Layers/Inspector/KindControlsFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Library/CountdownShelf.h"
#include "Support/Web/PageServer.h"
#include "Support/Web/ScriptedWebAccount.h"

namespace {

using KindControlsFixtures::LayerID;
using QovVovividir::CountdownControls;
using QovVovividir::CountdownPicker;
using SceneCore::CountdownEnd;
using State = Studio::LayerItem::State;

class LayerKindControlsCountdown : public KindControlsFixtures::KindControlsTest {
 protected:
  void TearDown() override {
    // The observer's callback reads the studio through this fixture, so it is dropped before the
    // base class tears anything down.
    recording.reset();
    KindControlsTest::TearDown();
  }

  // Every end the listed scene's countdown had, one entry for each change of it.
  void recordEnds() {
    recording = std::make_unique<Platform::Observation>(
        rig->runner().controller().observeState([this](const SceneCore::CoreState&) {
          const std::optional<SceneCore::Countdown> now = rig->layers().countdown();
          const std::optional<CountdownEnd> end =
              now ? std::optional<CountdownEnd>(now->ends) : std::nullopt;
          // State changes that leave the end alone add nothing, since the end is compared with the
          // last entry. The first call adds one whatever the end is, and a scene without a
          // countdown is recorded as an empty entry.
          if (ends.empty() || ends.back() != end) ends.push_back(end);
        }));
  }

  // The church's countdown shelf, over a maker that cannot be reached.
  std::shared_ptr<Studio::CountdownShelf> shelf() {
    // A closed port on the loopback address makes a request fail on this machine instead of going
    // out to the network.
    BrevaneLibrary::LibraryAPI api(
        std::make_shared<TestSupport::ScriptedWebAccount>(
            "https://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) + "/"),
        std::make_shared<Platform::CurlHttpSession>());
    return Studio::CountdownShelf::make(
        main, BrevaneLibrary::RozuvaPictures("c1", api, folder / "Library"), std::nullopt);
  }

  static QTimeEdit* picker(QWidget& view) {
    auto* found = view.findChild<QTimeEdit*>(CountdownControls::timeId);
    // EXPECT does not stop the test, so a missing picker still comes back as null. A test that
    // keeps the pointer asserts on it before use.
    EXPECT_NE(found, nullptr);
    return found;
  }
  // The minutes note, or none while it is hidden.
  static std::optional<QString> countsNote(QWidget& view) {
    for (QLabel* label : view.findChildren<QLabel*>()) {
      if (label->text().startsWith("Now it counts ")) {
        // isVisibleTo asks whether the label would show along with the view, so the answer does
        // not depend on the view itself being on screen.
        if (!label->isVisibleTo(&view)) return std::nullopt;
        return label->text();
      }
    }
    return std::nullopt;
  }
  static bool showsNextTakeNote(QWidget& view) {
    auto* note = view.findChild<QLabel*>(CountdownControls::nextTakeId);
    EXPECT_NE(note, nullptr);
    return note != nullptr && note->isVisibleTo(&view);
  }
  static std::vector<CountdownPicker*> shownPickers() {
    std::vector<CountdownPicker*> shown;
    for (QWidget* each : QApplication::topLevelWidgets()) {
      auto* picker = dynamic_cast<CountdownPicker*>(each);
      // A chooser that was closed but not yet deleted is still a top-level widget; the visibility
      // check leaves it out.
      if (picker != nullptr && picker->isVisible()) shown.push_back(picker);
    }
    return shown;
  }

  // Types a clock time into the picker and finishes it with Return.
  void type(QTimeEdit& time, const char* digits) {
    time.setFocus();
    // With the hours selected, the first two digits replace them and the edit moves on to the
    // minutes, so "1015" becomes 10:15. Otherwise the digits would land in whichever section was
    // current.
    time.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&time, digits);
    QTest::keyClick(&time, Qt::Key_Return);
    settle();
  }

  std::vector<std::optional<CountdownEnd>> ends;
  std::unique_ptr<Platform::Observation> recording;
};

TEST_F(LayerKindControlsCountdown, TheNoteGivesTheWholeMinutesFromWhenItIsShown) {
  listNext("waiting");
  const auto view = controls(row("waiting-countdown"), rig->layers());
  // This countdown ends 600 seconds after it is shown and has no clock time, so the picker stands
  // at 10:00 while the note gives 600 / 60 = 10 minutes.
  EXPECT_EQ(picker(*view)->time(), QTime(10, 0));
  EXPECT_EQ(picker(*view)->displayFormat(), "HH:mm");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picker(*view));
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Reaches zero at");
  EXPECT_EQ(countsNote(*view), "Now it counts 10 minutes from when it is shown.");

  struct Case {
    std::int64_t seconds;
    const char* note;
  };
  // The seconds are divided by 60 and the rest is dropped: 119 gives 1, 59 gives 0 and 43200 gives
  // 720. The wording keeps "minutes" even for 1.
  for (const Case& each : {Case{90, "Now it counts 1 minutes from when it is shown."},
                           Case{119, "Now it counts 1 minutes from when it is shown."},
                           Case{59, "Now it counts 0 minutes from when it is shown."},
                           Case{43200, "Now it counts 720 minutes from when it is shown."}}) {
    rig->layers().setCountdown(CountdownEnd::after(each.seconds));
    settle();
    EXPECT_EQ(countsNote(*view), each.note) << each.seconds;
    EXPECT_EQ(picker(*view)->time(), QTime(10, 0)) << each.seconds;
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(said.empty()) << said.front();
}

TEST_F(LayerKindControlsCountdown, AClockTimeHasNoNoteAndAChosenTimeIsSentOnce) {
  listNext("waiting");
  rig->layers().setCountdown(CountdownEnd::at(9, 45));
  settle();
  const auto view = controls(row("waiting-countdown"), rig->layers());
  QTimeEdit* time = picker(*view);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->time(), QTime(9, 45));
  EXPECT_EQ(countsNote(*view), std::nullopt);
  // Recording starts after 9:45 is set, so the first entry expected below is the typed time.
  recordEnds();

  type(*time, "1015");
  // A picker that sent a time on each key would add entries on the way, such as 10:45 once "10" is
  // in.
  EXPECT_EQ(ends, (std::vector<std::optional<CountdownEnd>>{CountdownEnd::at(10, 15)}))
      << "the digits on the way are no time of their own";
  // The same time again is no change; a step of the arrows is one at once.
  QTest::keyClick(time, Qt::Key_Return);
  // The arrow steps the current section, so the minutes are chosen first and Up takes 10:15 to
  // 10:16.
  time->setCurrentSection(QDateTimeEdit::MinuteSection);
  QTest::keyClick(time, Qt::Key_Up);
  settle();
  EXPECT_EQ(ends, (std::vector<std::optional<CountdownEnd>>{CountdownEnd::at(10, 15),
                                                             CountdownEnd::at(10, 16)}));
  EXPECT_EQ(rig->layers().countdown()->design, std::nullopt);
  EXPECT_TRUE(said.empty()) << said.front();
}

// A countdown that counted from when it was shown, shown as 10:00, becomes a clock time only
// when the operator picks one that differs from it.
TEST_F(LayerKindControlsCountdown, ChoosingATimeTurnsACountFromShowingIntoAClockTime) {
  listNext("waiting");
  const auto view = controls(row("waiting-countdown"), rig->layers());
  QTimeEdit* time = picker(*view);
  ASSERT_NE(time, nullptr);
  time->setCurrentSection(QDateTimeEdit::HourSection);
  // Down in the hours takes the displayed 10:00 to 9:00. That differs from what was shown, so it
  // is sent as a clock time, and the minutes note goes away.
  QTest::keyClick(time, Qt::Key_Down);
  settle();
  EXPECT_EQ(rig->layers().countdown()->ends, CountdownEnd::at(9, 0));
  EXPECT_EQ(countsNote(*view), std::nullopt);
}

TEST_F(LayerKindControlsCountdown, ARefusedTimeSpringsBack) {
  listNext("waiting");
  rig->layers().setCountdown(CountdownEnd::at(9, 45));
  // The lock comes after the time is set, because a locked layer refuses changes. Clearing the
  // messages afterwards leaves only what the key press causes.
  rig->layers().lock(LayerID("waiting-countdown"), true);
  settle();
  said.clear();
  const auto view = controls(row("waiting-countdown"), rig->layers());
  QTimeEdit* time = picker(*view);
  ASSERT_NE(time, nullptr);
  time->setCurrentSection(QDateTimeEdit::HourSection);
  QTest::keyClick(time, Qt::Key_Up);
  settle();
  // Up asks for 10:45. The refusal is said once, the picker returns to 9:45 and the studio's
  // countdown is unchanged.
  EXPECT_EQ(said, std::vector<std::string>{"This layer is locked. Unlock it to change it."});
  EXPECT_EQ(time->time(), QTime(9, 45));
  EXPECT_EQ(rig->layers().countdown()->ends, CountdownEnd::at(9, 45));
}

TEST_F(LayerKindControlsCountdown, TheOnAirNoteOnlyForALiveListRowOnAirOrLeaving) {
  listLive("waiting");
  const Studio::LayerItem live = row("waiting-countdown");
  ASSERT_EQ(live.state, State::onAir);
  // An editor of the same scene that is on air, so the cases below differ in which list the row
  // belongs to, not in the scene.
  Studio::StackEditor& prepared = editorOf("waiting");
  struct Case {
    State state;
    bool inLiveList;
    bool shows;
  };
  for (const Case& each : {Case{State::onAir, true, true}, Case{State::leaves, true, true},
                           Case{State::next, true, false}, Case{State::off, true, false},
                           Case{State::onAir, false, false}, Case{State::leaves, false, false}}) {
    // Only this copy's state is altered while the studio stays on air, so the note has to follow
    // the row it was given.
    Studio::LayerItem item = live;
    item.state = each.state;
    // The cast gives both arms one reference type, the interface that the controls take.
    Studio::PlacingLayers& layers =
        each.inLiveList ? static_cast<Studio::PlacingLayers&>(rig->layers()) : prepared;
    const auto view = controls(item, layers);
    EXPECT_EQ(showsNextTakeNote(*view), each.shows)
        << Studio::rawValue(each.state) << (each.inLiveList ? " in the live list" : " prepared");
    if (each.inLiveList && each.shows) ViewTests::saveGrab(*view, "Inspector", "countdown on air");
  }

  // The same view follows its row: the layer waits in Next, then goes on air.
  const auto view = controls(live, rig->layers());
  Studio::LayerItem waiting = live;
  waiting.state = State::next;
  view->setItem(waiting);
  EXPECT_FALSE(showsNextTakeNote(*view));
  view->setItem(live);
  EXPECT_TRUE(showsNextTakeNote(*view));
}

TEST_F(LayerKindControlsCountdown, ChangeDesignOnlyWithTheShelfAndItOpensTheChooser) {
  listNext("waiting");
  const Studio::LayerItem item = row("waiting-countdown");
  QovVovividir::LiveContext noShelf;
  // No context at all and a context without a shelf must both leave the button out. The cast is
  // needed because a bare nullptr would keep the list from having a single element type.
  for (const QovVovividir::LiveContext* context : {static_cast<QovVovividir::LiveContext*>(nullptr),
                                                   &noShelf}) {
    const auto view = controls(item, rig->layers(), context);
    EXPECT_EQ(view->findChild<QAbstractButton*>(CountdownControls::designId), nullptr);
  }

  QovVovividir::LiveContext context;
  context.countdowns = shelf();
  const auto view = controls(item, rig->layers(), &context);
  auto* design = view->findChild<QAbstractButton*>(CountdownControls::designId);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->text(), "Change design");
  EXPECT_EQ(design->toolTip(), "Every part's countdown takes the design");
  EXPECT_EQ(design->height(), 28);
  ViewTests::saveGrab(*view, "Inspector", "countdown");

  // The second round shows that closing the chooser leaves the button able to open another.
  for (int opening = 0; opening < 2; ++opening) {
    QTest::mouseClick(design, Qt::LeftButton);
    settle();
    std::vector<CountdownPicker*> pickers = shownPickers();
    // ASSERT stops the test here, since front() below needs exactly this one chooser.
    ASSERT_EQ(pickers.size(), 1U) << opening;
    EXPECT_EQ(pickers.front()->shelf(), context.countdowns);
    EXPECT_TRUE(pickers.front()->isModal());
    QTest::mouseClick(design, Qt::LeftButton);
    settle();
    EXPECT_EQ(shownPickers().size(), 1U) << "one chooser at a time";
    QTest::keyClick(pickers.front(), Qt::Key_Escape);
    settle();
    // Settling does not necessarily run deferred deletes, so they are run by hand before the next
    // round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownPickers().empty());
  }
}

TEST_F(LayerKindControlsCountdown, AChosenTimeSurvivesReopeningTheStudio) {
  listNext("waiting");
  {
    // The inner block destroys the view before reopen() destroys the studio it refers to.
    const auto view = controls(row("waiting-countdown"), rig->layers());
    type(*picker(*view), "0730");
  }
  // Reopening does not save the fixture's show again, so 7:30 can only come from what the studio
  // saved. A lost change would show as 10:00, the picker's time for the fixture's 600-second
  // count.
  reopen();
  listNext("waiting");
  const auto view = controls(row("waiting-countdown"), rig->layers());
  EXPECT_EQ(picker(*view)->time(), QTime(7, 30));
  EXPECT_EQ(rig->layers().countdown()->ends, CountdownEnd::at(7, 30));
}

}  // namespace
