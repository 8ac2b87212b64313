/*
 * Checks the alarm list against the health board that feeds it, from canned readings to the text
 * and buttons on screen. A test edits the canned readings and calls tick, which updates the health
 * watch and then lets the view redraw; the helpers read the result back from the view's child
 * widgets. The tests cover how many alarms are listed and what is noted below them, a dismissal
 * taking effect at once, and a long sentence staying on one line.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Window/AlarmsView.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Health/HealthBoardFixture.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using HealthBoardFixtures::picture;
using HealthBoardFixtures::sound;
using HealthBoardFixtures::streaming;
using OutputKit::OutputState;
using QovVovividir::AlarmsView;
using StreamBase::InputHealth;

// The alarm list over the studio's own health board, fed canned engine readings through the
// real health watch one tick at a time.
class AlarmsViewTest : public RigTest {
 protected:
  void SetUp() override {
    open();
    // The callback reads the member each time it is called, so a test only has to change `canned`
    // and tick.
    rig->health().readings = [this] { return canned; };
    // A fixed, empty power reading keeps the computer running the test from adding alarms of its
    // own.
    rig->health().power = [] { return HealthWatch::PowerReading{}; };
    // In a window of its own, so that the view's hiding itself is seen.
    view = new AlarmsView(main, *rig);
    (new QVBoxLayout(&window))->addWidget(view);
    window.resize(560, 200);
    window.show();
    settle();
  }

  // The view ends its watch of the board before the studio goes.
  void TearDown() override {
    // The window is the view's parent. Deleting the view here also takes it out of the window,
    // which therefore does not delete it again.
    delete view;
    RigTest::TearDown();
  }

  // The clock is the test's own and moves by 1 with each update, so tick(6) on a new fixture
  // passes 1 to 6 without any waiting.
  void tick(int times = 1) {
    for (int n = 0; n < times; ++n) rig->health().update(now += 1);
    settle();
  }

  // The main queue runs first because its work may post Qt events, which the second call then
  // delivers.
  void settle() {
    main.runUntilIdle();
    QApplication::processEvents();
  }

  // Null when no alarm is listed. Look it up again after each tick or click instead of keeping the
  // pointer, and check it before calling sentences() or notes(), which dereference it.
  QWidget* card() const { return view->findChild<QWidget*>(QStringLiteral("alarms")); }

  // Takes the full text of each line, not the drawn text, so a sentence cut to fit still compares
  // equal to the alarm's own.
  std::vector<std::string> sentences() const {
    std::vector<std::string> shown;
    for (const auto* each : card()->findChildren<QWidget*>()) {
      if (const auto* line = dynamic_cast<const QovVovividir::OneLineText*>(each)) {
        shown.push_back(line->text().toStdString());
      }
    }
    return shown;
  }

  // Badges are labels too and are left out, so what remains is the count of further alarms and the
  // scope note.
  std::vector<std::string> notes() const {
    std::vector<std::string> shown;
    for (const auto* line : card()->findChildren<QLabel*>()) {
      if (!dynamic_cast<const QovVovividir::Badge*>(line)) shown.push_back(line->text().toStdString());
    }
    return shown;
  }

  StreamEngine::EngineReadings canned = HealthBoardFixtures::quiet();
  double now = 0;
  QWidget window;
  AlarmsView* view = nullptr;
};

TEST_F(AlarmsViewTest, ShowsTheFirstThreeAlarmsTheCountOfTheRestAndTheScope) {
  const OutputState failed = OutputState::failed("Destination failed.");
  const OutputState ended = OutputState::endedByPlatform();
  const std::string scope(HealthWatch::HealthWatch::platformEndedScope);
  struct Case {
    const char* name;
    int failedPictures;
    std::vector<OutputState> destinations;
    std::size_t lines;
    std::vector<std::string> notes;
  };
  // With four failures three lines show and 4 - 3 = 1 is counted as "and 1 more". The last two
  // cases hold the same alarms in a different order: the scope note appears only when the ended
  // stream is one of the three shown.
  const std::vector<Case> cases = {
      {"none", 0, {}, 0, {}},
      {"three", 3, {}, 3, {}},
      {"four", 4, {}, 3, {"and 1 more"}},
      {"an ended stream among those shown", 0, {ended, failed, failed, failed}, 3,
       {"and 1 more", scope}},
      {"an ended stream fourth", 0, {failed, failed, failed, ended}, 3, {"and 1 more"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // All cases share one view and one board, so the readings start from quiet again; otherwise
    // the pictures of one case would add to the next.
    canned = HealthBoardFixtures::quiet();
    for (int n = 0; n < each.failedPictures; ++n) {
      canned.pictures.push_back(
          picture("cam" + std::to_string(n), InputHealth::failed("Camera unplugged.")));
    }
    if (!each.destinations.empty()) canned.stream = streaming(each.destinations);
    tick();
    if (each.lines == 0) {
      EXPECT_EQ(card(), nullptr);
      EXPECT_FALSE(view->isVisible()) << "no alarms take no space";
      continue;
    }
    ASSERT_NE(card(), nullptr);
    const auto& top = rig->health().board().top;
    std::vector<std::string> expected;
    // The expected lines come from the board itself, so this compares both wording and order,
    // while the table fixes how many there are.
    for (const auto& alarm : top) expected.push_back(alarm.sentence());
    EXPECT_EQ(sentences(), expected);
    EXPECT_EQ(sentences().size(), each.lines);
    EXPECT_EQ(notes(), each.notes);
    // Each line's buttons are the alarm's own: the dismissal, then the fix.
    std::size_t dismissals = 0;
    // Not every alarm has both buttons, so the expected totals are counted from the alarms shown.
    std::size_t fixes = 0;
    for (const auto& alarm : top) {
      dismissals += alarm.dismissal() ? 1 : 0;
      fixes += alarm.proposal() ? 1 : 0;
    }
    EXPECT_EQ(card()->findChildren<QAbstractButton*>(QStringLiteral("alarm.dismiss")).size(),
              static_cast<qsizetype>(dismissals));
    EXPECT_EQ(card()->findChildren<QAbstractButton*>(QStringLiteral("alarm.act")).size(),
              static_cast<qsizetype>(fixes));
    if (each.failedPictures == 4) ViewTests::saveGrab(*view, "Live", "alarms four");
  }
}

// No tick comes between the click and the last check, so the line has to go through the dismissal
// itself and not through a new reading.
TEST_F(AlarmsViewTest, LeaveItOffRemovesItsLineBeforeTheNextTick) {
  canned.sounds = {sound("app", 0, 0.1f), sound("organ", 0, 0.1f)};
  tick(6);
  ASSERT_NE(card(), nullptr);
  const std::vector<std::string> before = sentences();
  // Two lines are needed: the first is dismissed, and before.back() is the one that must remain.
  ASSERT_EQ(before.size(), 2U);
  QAbstractButton* leave = nullptr;
  for (auto* each : card()->findChildren<QAbstractButton*>()) {
    if (each->text() == QStringLiteral("Leave it off") && !leave) leave = each;
  }
  ASSERT_NE(leave, nullptr);
  QTest::mouseClick(leave, Qt::LeftButton);
  settle();
  EXPECT_EQ(sentences(), std::vector<std::string>{before.back()});
}

TEST_F(AlarmsViewTest, ALongSentenceIsCutToOneLine) {
  // Three hundred wide letters without a space cannot fit a window 560 wide, nor be broken between
  // words.
  canned.pictures = {
      picture("cam", InputHealth::failed("The camera " + std::string(300, 'w') + " is unplugged."))};
  tick();
  ASSERT_NE(card(), nullptr);
  const QovVovividir::OneLineText* line = nullptr;
  for (const auto* each : card()->findChildren<QWidget*>()) {
    if (!line) line = dynamic_cast<const QovVovividir::OneLineText*>(each);
  }
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->drawnText(), line->text());
  // U+2026 is the ellipsis that marks the cut; text() still holds the whole sentence.
  EXPECT_TRUE(line->drawnText().endsWith(QChar(0x2026)));
  // The height limit catches a sentence that wraps and makes the list taller.
  EXPECT_LE(view->sizeHint().height(), 80);
}

}  // namespace
