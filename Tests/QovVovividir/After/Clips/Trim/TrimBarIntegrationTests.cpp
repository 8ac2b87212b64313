// The trim bar over the real sender and player: handles dragged with the mouse in the bar's own
// coordinates and stepped with the keyboard and by assistive technology, the strip tapped, the
// pictures of the strip read for the recording shown and no other, and the playhead following
// the player on the main queue's clock.

#include "QovVovividir/After/Clips/Trim/TrimBar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>

#include "Pellora/TrimRange.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/After/Clips/Trim/TrimHandle.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Support/Grabs.h"
#include "TrimFixture.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::TrimBar;
using QovVovividir::TrimHandle;
using TrimFixtures::TrimTest;

constexpr int barWidth = 800;

// Work on the strip's queue waits here until the test lets it go.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  void wait() {
    std::unique_lock held(mutex);
    opened.wait(held, [&] { return open; });
  }
  void release() {
    const std::lock_guard held(mutex);
    open = true;
    opened.notify_all();
  }
};

class TrimBarTest : public TrimTest {
 public:
  void TearDown() override {
    bar.reset();
    TrimTest::TearDown();
  }

  // The bar under its player, `barWidth` wide, for the recording marked whole.
  void show(const fs::path& file, double seconds, bool compact = false) {
    mark(file, seconds);
    LiveTests::onCanvas(window);
    bar = std::make_unique<TrimBar>(rig.main, rig.sender, player, compact, &window);
    bar->setGeometry(40, 60, barWidth, bar->height());
    bar->show();
    player.replace(file);
    settle();
  }

  // A point of the bar: across from its left end, down from the strip's top.
  QPoint at(double across, double down = 27) const {
    return {static_cast<int>(std::lround(across)), bar->spaceAbove() + static_cast<int>(down)};
  }
  double x(double seconds) const {
    return TrimBar::position(seconds, barWidth, range().duration());
  }

  // The mouse on the window at a point of the bar: the widget under the pointer takes the
  // press, and the moves and the release while it is held, as on screen.
  QPoint onWindow(QPoint inBar) const { return bar->mapTo(&window, inBar); }
  void press(QPoint inBar) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onWindow(inBar));
  }
  void move(QPoint inBar) { QTest::mouseMove(window.windowHandle(), onWindow(inBar)); }
  void release(QPoint inBar) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onWindow(inBar));
  }
  void click(QPoint inBar) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onWindow(inBar));
  }
  // A press, moves to each place and a release at the last.
  void dragThrough(QPoint from, std::initializer_list<QPoint> through) {
    press(from);
    QPoint last = from;
    for (const QPoint& place : through) {
      move(place);
      last = place;
    }
    release(last);
    settle();
  }

  Platform::MediaPlayer player{sound};
  std::unique_ptr<TrimBar> bar;
};

TEST_F(TrimBarTest, FiveTimesUnderTheStripAndHandlesOnTheirTimes) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  EXPECT_EQ(bar->marks(), (std::vector<QString>{"0:00", "22:30", "45:00", "1:07:30", "1:30:00"}));
  setRange(1800, 4500);
  EXPECT_DOUBLE_EQ(bar->startHandle().centre(), barWidth / 3.0);
  EXPECT_DOUBLE_EQ(bar->endHandle().centre(), barWidth * 4500 / 5400.0);
  EXPECT_EQ(bar->startHandle().label(), "Start 30:00");
  EXPECT_EQ(bar->endHandle().label(), "End 1:15:00");
  // At the ends the bodies straddle the bar's edges, while the pills stay whole on the bar.
  setRange(0, 5400);
  EXPECT_DOUBLE_EQ(bar->startHandle().centre(), 0);
  EXPECT_DOUBLE_EQ(bar->endHandle().centre(), barWidth);
  EXPECT_GE(bar->startHandle().x(), -TrimHandle::bodyWidth);
  EXPECT_LE(bar->endHandle().geometry().right(), barWidth + TrimHandle::bodyWidth);
  ViewTests::saveGrab(*bar, "ClipsChooseTrim", "trim-bar-whole");
}

// Each drag writes the range through its setters and moves the player to the clamped time; the
// other handle never moves.
TEST_F(TrimBarTest, DraggedHandlesClampAndMoveThePlayer) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  const struct {
    const char* what;
    double start, end;  // before
    bool startHandle;
    double toSeconds;
    double wantStart, wantEnd;
  } cases[] = {
      {"start past the end", 1000, 2000, true, 3000, 1990, 2000},
      {"start beyond the left end", 1000, 2000, true, -2000, 0, 2000},
      {"start beyond the right end", 1000, 2000, true, 8000, 1990, 2000},
      {"end beyond the left end", 1000, 2000, false, -2000, 1000, 1010},
      {"end beyond the right end", 1000, 2000, false, 8000, 1000, 5400},
      {"start within reach", 1000, 2000, true, 1500, 1500, 2000},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    setRange(each.start, each.end);
    const double from = x(each.startHandle ? each.start : each.end);
    const double to = x(each.toSeconds);
    dragThrough(at(from, 20), {at((from + to) / 2, 40), at(to, 400)});
    const double pixel = 5400.0 / barWidth;
    EXPECT_NEAR(range().start(), each.wantStart, pixel);
    EXPECT_NEAR(range().end(), each.wantEnd, pixel);
    EXPECT_NEAR(player.currentTime(), each.startHandle ? range().start() : range().end(), 1e-3);
  }
}

// The handle's centre follows the pointer, wherever on the handle the press began; mid-drag its
// pill tells the time under the pointer.
TEST_F(TrimBarTest, TheHandleFollowsThePointerNotWhereThePressBegan) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  setRange(1000, 4000);
  const QPoint onTheBody = at(x(1000) + 6, 50);
  press(onTheBody);
  settle();
  EXPECT_NEAR(range().start(), TrimBar::timeAt(onTheBody.x(), barWidth, 5400), 1e-6);
  move(at(x(2700)));
  settle();
  EXPECT_NEAR(range().start(), 2700, 5400.0 / barWidth);
  EXPECT_EQ(bar->startHandle().label(),
            QString::fromStdString("Start " + Pellora::TrimRange::clock(range().start())));
  ViewTests::saveGrab(window, "ClipsChooseTrim", "trim-mid-drag");
  release(at(x(2700)));
  settle();
  EXPECT_NEAR(range().start(), 2700, 5400.0 / barWidth);
}

TEST_F(TrimBarTest, ARecordingShorterThanTheShortestRangeCannotBeMoved) {
  show(TrimFixtures::sevenSeconds(), 7);
  dragThrough(at(0), {at(300), at(barWidth)});
  dragThrough(at(barWidth), {at(100), at(0)});
  EXPECT_EQ(range().start(), 0);
  EXPECT_EQ(range().end(), 7);
}

// Handles closer than their width overlap: the end lies above and takes the press.
TEST_F(TrimBarTest, OverlappingHandlesTheEndTakesThePress) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  setRange(2000, 2040);
  ASSERT_LT(x(2040) - x(2000), TrimHandle::bodyWidth);
  const double between = (x(2000) + x(2040)) / 2;
  dragThrough(at(between), {at(x(3000))});
  EXPECT_EQ(range().start(), 2000);
  EXPECT_NEAR(range().end(), 3000, 5400.0 / barWidth);
  // Beside the end's body, where only the start's body lies, the start takes it.
  setRange(2000, 2100);
  dragThrough(at(x(2000) - 6), {at(x(1000))});
  EXPECT_NEAR(range().start(), 1000, 5400.0 / barWidth);
  EXPECT_EQ(range().end(), 2100);
}

// A tap on the strip, in the shade or not, moves the player and the playhead only.
TEST_F(TrimBarTest, ATapMovesThePlayerAndPlayheadNotTheRange) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  setRange(2700, 4000);
  const QPoint shaded = at(x(900));
  click(shaded);
  settle();
  EXPECT_EQ(range().start(), 2700);
  EXPECT_EQ(range().end(), 4000);
  const double tapped = TrimBar::timeAt(shaded.x(), barWidth, 5400);
  EXPECT_NEAR(player.currentTime(), tapped, 1e-3);
  EXPECT_NEAR(bar->playhead().left(), shaded.x(), 0.5);
  // Below the strip, on the times, is not the strip.
  click(at(x(3000), 70));
  settle();
  EXPECT_NEAR(player.currentTime(), tapped, 1e-3);
}

// The playhead moves only on the quarter-second tick of the page's queue.
TEST_F(TrimBarTest, ThePlayheadFollowsThePlayerOnTheQueuesTick) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  const double before = bar->playhead().left();
  EXPECT_EQ(before, 0);
  player.seek(2700);
  settle();
  EXPECT_EQ(bar->playhead().left(), before);
  rig.main.advance(TrimBar::playheadEvery);
  settle();
  EXPECT_NEAR(bar->playhead().left(), barWidth / 2.0, 1e-6);
  EXPECT_EQ(bar->playhead().top(), bar->spaceAbove() - 4);
  EXPECT_EQ(bar->playhead().height(), 62);
}

TEST_F(TrimBarTest, KeysAndAssistiveStepsMoveByFiveSecondsWithoutSeeking) {
  show(TrimFixtures::ninetyMinutes(), 5400);
  TrimHandle& end = bar->endHandle();
  EXPECT_EQ(end.objectName(), "clips.handle.end");
  EXPECT_EQ(bar->startHandle().objectName(), "clips.handle.start");
  player.seek(100);
  end.setFocus();
  QTest::keyClick(&end, Qt::Key_Up);
  QTest::keyClick(&end, Qt::Key_Right);
  settle();
  EXPECT_EQ(range().end(), 5400);
  QTest::keyClick(&end, Qt::Key_Down);
  QTest::keyClick(&end, Qt::Key_Left);
  settle();
  EXPECT_EQ(range().end(), 5390);
  EXPECT_NEAR(player.currentTime(), 100, 1e-3);

  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&end);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::Slider);
  EXPECT_EQ(spoken->text(QAccessible::Name), "Sermon end");
  EXPECT_EQ(spoken->text(QAccessible::Value), "1:29:50");
  QAccessibleActionInterface* const endSteps = spoken->actionInterface();
  ASSERT_NE(endSteps, nullptr);
  endSteps->doAction(QAccessibleActionInterface::increaseAction());
  settle();
  EXPECT_EQ(range().end(), 5395);
  QAccessibleInterface* start = QAccessible::queryAccessibleInterface(&bar->startHandle());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->text(QAccessible::Name), "Sermon start");
  QAccessibleActionInterface* const startSteps = start->actionInterface();
  ASSERT_NE(startSteps, nullptr);
  startSteps->doAction(QAccessibleActionInterface::decreaseAction());
  settle();
  EXPECT_EQ(range().start(), 0);
  EXPECT_NEAR(player.currentTime(), 100, 1e-3);
}

TEST_F(TrimBarTest, TheSpaceAboveIsSmallerWhenCompact) {
  for (const bool compact : {false, true}) {
    bar.reset();
    rig.flow->back();
    show(TrimFixtures::sevenSeconds(), 7, compact);
    EXPECT_EQ(bar->spaceAbove(), compact ? 30 : 36);
    EXPECT_EQ(bar->height(), bar->spaceAbove() + TrimBar::barHeight);
    EXPECT_GE(bar->startHandle().y(), 0) << "the pill stays within the bar";
    bar->setCompact(!compact);
    EXPECT_EQ(bar->spaceAbove(), compact ? 36 : 30);
  }
}

// Plain cells until the pictures are read, and for a file that gives none; then the strip's
// sixteen pictures of the recording shown.
TEST_F(TrimBarTest, TheStripIsPlainUntilItsPicturesAreRead) {
  const fs::path broken = TrimFixtures::recordings() / "broken.mp4";
  std::ofstream(broken) << "not a recording";
  auto gate = std::make_shared<Gate>();
  TrimBar::stripQueue().async([gate] { gate->wait(); });
  show(broken, 600);
  EXPECT_TRUE(bar->isReading());
  EXPECT_TRUE(bar->frames().empty());
  gate->release();
  ASSERT_TRUE(settledUntil([&] { return !bar->isReading(); }));
  EXPECT_TRUE(std::all_of(bar->frames().begin(), bar->frames().end(),
                          [](const QImage& picture) { return picture.isNull(); }));
  ViewTests::saveGrab(*bar, "ClipsChooseTrim", "trim-bar-plain");

  bar.reset();
  rig.flow->back();
  show(TrimFixtures::sevenSeconds(), 7);
  ASSERT_TRUE(settledUntil([&] { return !bar->isReading(); }));
  ASSERT_EQ(bar->frames().size(), static_cast<std::size_t>(TrimBar::cells));
  for (const QImage& picture : bar->frames()) {
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), TrimBar::cellPixels);
    EXPECT_GT(qRed(picture.pixel(picture.width() / 2, picture.height() / 2)), 200);
  }
}

// A read held behind a gate ends after the bar moved on to another recording, or after the
// bar went: it is dropped.
TEST_F(TrimBarTest, ALateStripIsDropped) {
  auto gate = std::make_shared<Gate>();
  TrimBar::stripQueue().async([gate] { gate->wait(); });
  show(TrimFixtures::ninetyMinutes(), 5400);
  EXPECT_TRUE(bar->isReading());
  const std::string ninety = bar->shownKey();
  rig.flow->back();
  mark(TrimFixtures::sevenSeconds(), 7);
  EXPECT_NE(bar->shownKey(), ninety);
  gate->release();
  ASSERT_TRUE(settledUntil([&] { return !bar->isReading(); }));
  ASSERT_EQ(bar->frames().size(), static_cast<std::size_t>(TrimBar::cells));
  const QImage& first = bar->frames().front();
  ASSERT_FALSE(first.isNull());
  EXPECT_GT(qRed(first.pixel(first.width() / 2, first.height() / 2)), 200) << "the red file's";

  // Gone before its read ends: nothing is left to touch.
  auto held = std::make_shared<Gate>();
  TrimBar::stripQueue().async([held] { held->wait(); });
  bar.reset();
  rig.flow->back();
  show(TrimFixtures::ninetyMinutes(), 5400);
  bar.reset();
  held->release();
  auto drained = std::make_shared<Gate>();
  TrimBar::stripQueue().async([drained] { drained->release(); });
  drained->wait();
  settle();
}

}  // namespace
