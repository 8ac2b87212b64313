// The trim page over the real flow, sender, studio and player: the layout by height, the
// reading row, the range the flow found in the service log and the way back to the whole
// recording, the Set and Play buttons on the player's time, the footer's length or problem,
// and Back.

#include "QovVovividir/After/Clips/Trim/TrimScreen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Trim/TrimBar.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Player/SermonPlayer.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "TrimFixture.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::AfterButton;
using QovVovividir::TrimScreen;

class TrimPage : public TrimFixtures::PageTest<TrimScreen> {
 public:
  QString oneLine(const QString& name) const {
    const auto* line = shown<QovVovividir::OneLineText>(name);
    return line == nullptr ? QStringLiteral("<none>") : line->text();
  }
  QColor colourOf(const QString& name) const {
    const QLabel* label = shown<QLabel>(name);
    return label == nullptr ? QColor() : label->palette().color(QPalette::WindowText);
  }
  // The player stands still at that time.
  void playerAt(double seconds) {
    screen->player().pause();
    screen->player().seek(seconds);
    settle();
  }
  bool noted(bool inSide) const {
    for (QWidget* found : screen->findChildren<QWidget*>()) {
      auto* note = dynamic_cast<QovVovividir::NoteLine*>(found);
      if (note == nullptr) continue;
      const bool sideNote = note->parentWidget() != screen->bar().parentWidget();
      if (sideNote == inSide && note->isVisibleTo(screen.get())) return true;
    }
    return false;
  }
};

TEST(TrimScreenTimes, UsableTimesAndTheLastTenSeconds) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double given, usable;
  } times[] = {{std::nan(""), 0}, {inf, 0}, {-inf, 0}, {-3, 0}, {0, 0}, {4990, 4990}};
  for (const auto& each : times) EXPECT_EQ(TrimScreen::usableTime(each.given), each.usable);

  Pellora::TrimRange long_(6000);
  long_.setEnd(300);
  long_.setStart(100);
  EXPECT_EQ(TrimScreen::lastSecondsFrom(long_), 290);
  Pellora::TrimRange seven(7);
  EXPECT_EQ(TrimScreen::lastSecondsFrom(seven), 0) << "a range under 10 s plays from its start";
}

// Below 760 points of height the page is compact, whatever the width.
TEST_F(TrimPage, CompactBelow760PointsOfHeight) {
  morning();
  mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
  for (const auto& [height, compact] : {std::pair{759, true}, {760, false}, {700, true}}) {
    SCOPED_TRACE(height);
    screen.reset();
    showScreen({1300, height});
    EXPECT_EQ(screen->isCompact(), compact);
    EXPECT_EQ(screen->page().frame().compact, compact);
    EXPECT_EQ(screen->bar().spaceAbove(), compact ? 30 : 36);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.foundsentence")) != nullptr, !compact);
    EXPECT_EQ(noted(true), !compact);
    EXPECT_EQ(noted(false), compact);
    ViewTests::saveGrab(*screen, "ClipsChooseTrim", compact ? "trim-compact" : "trim-wide");
  }
  // A window made shorter turns compact in place: the player view is the same one.
  QovVovividir::SermonPlayer* const view = &screen->playerView();
  screen->resize(1300, 740);
  settle();
  EXPECT_TRUE(screen->isCompact());
  EXPECT_EQ(&screen->playerView(), view);
}

// Until the recording's length is known: the head and the reading row, no status, no Next.
TEST_F(TrimPage, WhileTheRecordingIsReadOnlyTheReadingRow) {
  const fs::path file = TrimFixtures::sevenSeconds();
  rig.flow->select(file);
  settle();
  rig.flow->next();
  settle();
  ASSERT_EQ(range().duration(), 0);
  showScreen();
  EXPECT_NE(shown<QWidget>(QStringLiteral("clips.reading")), nullptr);
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.trimbar")), nullptr);
  EXPECT_EQ(label(QStringLiteral("clips.selection")), "");
  EXPECT_FALSE(enabled(QStringLiteral("clips.next")));
  EXPECT_NE(shown<AfterButton>(QStringLiteral("clips.back")), nullptr);
}

// The range the flow found in the real log, told on the card; the whole recording instead.
TEST_F(TrimPage, TheFoundRangeAndTheWholeRecordingInstead) {
  morning();
  mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
  ASSERT_TRUE(rig.flow->suggestion.get().has_value());
  showScreen();
  EXPECT_EQ(range().start(), 10);
  EXPECT_EQ(range().end(), 200);
  const auto* sentence = shown<QovVovividir::WrappedText>(QStringLiteral("clips.foundsentence"));
  EXPECT_EQ(sentence == nullptr ? QString() : sentence->text(),
            "Check the first and last words. Your Sermon part was on Live from 0:10 to 3:20.");
  EXPECT_EQ(label(QStringLiteral("clips.setstart.time")), "0:10");
  EXPECT_EQ(label(QStringLiteral("clips.setend.time")), "3:20");
  EXPECT_EQ(oneLine(QStringLiteral("clips.length")), "3 minutes 10 seconds");
  EXPECT_EQ(label(QStringLiteral("clips.selection")), "3 minutes 10 seconds selected");
  EXPECT_TRUE(enabled(QStringLiteral("clips.next")));

  press(QStringLiteral("clips.whole"));
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.found")), nullptr);
  EXPECT_EQ(label(QStringLiteral("clips.setstart.time")), "0:00");
  EXPECT_EQ(label(QStringLiteral("clips.setend.time")), "3:20");
  EXPECT_EQ(label(QStringLiteral("clips.selection")), "3 minutes 20 seconds selected");
  const auto lines = screen->findChildren<QWidget*>();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](QWidget* found) {
    const auto* line = dynamic_cast<QovVovividir::WrappedText*>(found);
    return line != nullptr &&
           line->text() == "Drag the two handles to where the sermon starts and ends.";
  }));
}

// Play seeks exactly to the start, or to 10 s before the end but never before the start.
TEST_F(TrimPage, PlayTheStartOrTheLastTenSeconds) {
  const struct {
    double start, end;
    const char* button;
    double from;
  } cases[] = {{100, 180, "clips.playend", 170},
               {100, 112, "clips.playend", 102},
               {100, 180, "clips.playstart", 100}};
  morning();
  mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
  showScreen();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.button);
    setRange(each.start, each.end);
    playerAt(0);
    press(QString::fromLatin1(each.button));
    EXPECT_EQ(screen->player().rate(), 1);
    // It plays on from there: a moment later, not before.
    const double now = screen->player().currentTime();
    EXPECT_GE(now, each.from - 1.0 / 600);
    EXPECT_LT(now, each.from + 2);
  }
}

// The Set buttons take the player's time through the range's own clamping; the player stays.
TEST_F(TrimPage, SetStartAndEndTakeThePlayersTimeClamped) {
  morning();
  mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
  showScreen();
  const struct {
    double start, end, player;
    const char* button;
    double wantStart, wantEnd;
  } cases[] = {
      {50, 150, 140, "clips.setstart", 140, 150}, {50, 150, 145, "clips.setstart", 140, 150},
      {50, 150, 20, "clips.setend", 50, 60},      {50, 150, 190, "clips.setend", 50, 190},
      {50, 150, 0, "clips.setstart", 0, 150},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.button) + " at " + std::to_string(each.player));
    setRange(each.start, each.end);
    playerAt(each.player);
    press(QString::fromLatin1(each.button));
    EXPECT_EQ(range().start(), each.wantStart);
    EXPECT_EQ(range().end(), each.wantEnd);
    EXPECT_NEAR(screen->player().currentTime(), each.player, 1e-3);
  }
}

TEST_F(TrimPage, ASevenSecondRecordingStaysWhole) {
  mark(TrimFixtures::sevenSeconds(), 7);
  showScreen();
  for (const char* button : {"clips.setstart", "clips.setend"}) {
    playerAt(3);
    press(QString::fromLatin1(button));
    EXPECT_EQ(range().start(), 0);
    EXPECT_EQ(range().end(), 7);
  }
}

// More than four hours marked: the flow's sentence in amber, no Next; closer, the length.
TEST_F(TrimPage, OverFourHoursTheProblemStandsInTheFooter) {
  mark(TrimFixtures::fourHoursTwo(), 14520);
  showScreen();
  setRange(0, 14401);
  EXPECT_EQ(label(QStringLiteral("clips.trimproblem")),
            "Pellora takes up to 4 hours. Move the start or end closer.");
  EXPECT_EQ(colourOf(QStringLiteral("clips.trimproblem")), QovVovividir::Theme::amber());
  EXPECT_FALSE(enabled(QStringLiteral("clips.next")));
  setRange(0, 14400);
  EXPECT_EQ(label(QStringLiteral("clips.selection")), "4 hours selected");
  EXPECT_TRUE(enabled(QStringLiteral("clips.next")));
}

TEST_F(TrimPage, BackGoesToChoosingAndKeepsTheRange) {
  morning();
  mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
  showScreen();
  setRange(30, 120);
  press(QStringLiteral("clips.back"));
  EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::choose);
  EXPECT_EQ(range().start(), 30);
  EXPECT_EQ(range().end(), 120);
}

}  // namespace
