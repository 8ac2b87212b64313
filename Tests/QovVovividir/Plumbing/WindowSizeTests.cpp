/*
 * Covers how WindowSize chooses, restores and saves a window's frame. The first two tests call
 * restored and firstFrame with made-up screens and need no window. The others attach a real
 * QWidget to a Defaults file in a temporary folder: attach takes the frame stored under
 * WindowSize::key, or firstFrame if that is unusable, and later moves are written back as
 * FrameText. Saving happens as the event loop turns, so these tests wait for the stored value
 * rather than read it at once.
 */
#include "QovVovividir/Plumbing/WindowSize.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Plumbing/FrameText.h"
#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::WindowSize;
using Value = SetupStore::Defaults::Value;

// Waiting here is for the event loop to deliver what the window was asked; each wait ends as
// soon as the condition holds, and its limit only bounds a failure.
constexpr int failureLimitMs = 5000;

// The first listed screen that shares at least 100 by 100 pixels with the frame wins, not the one
// that shares most. The frame is then cut to that screen's size and moved inside it. For x 1720
// and width 800, the left screen holds 1920 - 1720 = 200 columns and the right one 600; with left
// listed first the frame moves to x 1920 - 800 = 1120. At x 1821 just 99 columns are left, so the
// right screen takes it at x 1920.
TEST(WindowSizeRestored, FitsTheFrameToTheFirstScreenItReallyLiesOn) {
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1280, 1024);  // the one the platform lists second
  const QRect above(0, -900, 1600, 900);
  struct Case {
    const char* name;
    QRect remembered;
    std::vector<QRect> screens;
    // Empty when no screen holds enough of the frame, which is when attach falls back to
    // firstFrame.
    std::optional<QRect> expected;
  };
  const Case cases[] = {
      {"inside a screen, unchanged", {100, 80, 800, 600}, {left, right}, QRect(100, 80, 800, 600)},
      {"on the second screen", {2000, 100, 800, 600}, {left, right}, QRect(2000, 100, 800, 600)},
      {"above the primary screen", {10, -800, 800, 600}, {left, above}, QRect(10, -800, 800, 600)},
      {"across two, the first listed wins though the other holds more",
       {1720, 100, 800, 600},
       {left, right},
       QRect(1120, 100, 800, 600)},
      {"same frame, screens listed the other way",
       {1720, 100, 800, 600},
       {right, left},
       QRect(1920, 100, 800, 600)},
      {"only 99 wide on the first, so the second",
       {1821, 100, 800, 600},
       {left, right},
       QRect(1920, 100, 800, 600)},
      {"exactly 100 by 100 is enough", {1820, 980, 800, 600}, {left}, QRect(1120, 480, 800, 600)},
      {"99 tall on the only screen", {100, 981, 800, 600}, {left}, std::nullopt},
      {"99 by 99 in a corner", {-701, -501, 800, 600}, {left}, std::nullopt},
      {"larger than the screen shrinks to it", {-50, -50, 4000, 3000}, {left}, left},
      {"wider only", {300, 200, 2500, 500}, {left}, QRect(0, 200, 1920, 500)},
      {"partly off the right and bottom keeps its size",
       {1500, 800, 800, 600},
       {left},
       QRect(1120, 480, 800, 600)},
      {"partly off the left and top keeps its size",
       {-300, -200, 800, 600},
       {left},
       QRect(0, 0, 800, 600)},
      {"on a screen no longer connected", {4000, 100, 800, 600}, {left, right}, std::nullopt},
      {"no screen at all", {100, 80, 800, 600}, {}, std::nullopt},
      {"an empty frame", {100, 80, 0, 0}, {left}, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(WindowSize::restored(each.remembered, each.screens), each.expected);
  }
}

// The edges are rounded, not the size. In the last case the inset is 994 * 0.05 = 49.7: the top
// goes from 19.7 down to 19 and the bottom from 914.3 up to 915, so the height is 896, where
// rounding 894.6 by itself would give 895.
TEST(WindowSizeFirstFrame, InsetsFivePercentEachSideRoundedOutwards) {
  struct Case {
    QRect screen;
    QRect expected;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {96, 54, 1728, 972}},
      // 50.05 and 38.85 of inset: the edges go to the whole pixels outside them.
      {{10, 20, 1001, 777}, {60, 58, 901, 701}},
      {{-1280, -30, 1280, 994}, {-1216, 19, 1152, 896}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(QovVovividir::FrameText::write(each.screen));
    EXPECT_EQ(WindowSize::firstFrame(each.screen), each.expected);
  }
}

// The order of the members matters: defaults_ is built from a path in folder_, and window_ comes
// last so that it is destroyed before the defaults it was attached with.
class WindowSizeOnAWindow : public testing::Test {
 protected:
  std::optional<Value> stored() { return defaults_.value(WindowSize::key); }
  void store(const Value& value) { ASSERT_TRUE(defaults_.set(WindowSize::key, value)); }
  static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  TestSupport::TemporaryFolder folder_;
  SetupStore::Defaults defaults_{folder_ / "defaults.json"};
  QWidget window_;
};

TEST_F(WindowSizeOnAWindow, PutsTheWindowWhereItWasBeforeItIsShown) {
  store(std::string("{{40, 30}, {500, 400}}"));
  WindowSize::attach(window_, defaults_);
  // Checked before show: on a hidden window attach sets the frame before it returns, so the window
  // does not appear elsewhere first. The check after show finds that showing it left the frame
  // alone.
  EXPECT_EQ(window_.geometry(), QRect(40, 30, 500, 400));
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  EXPECT_EQ(window_.geometry(), QRect(40, 30, 500, 400));
}

TEST_F(WindowSizeOnAWindow, OpensAtTheFirstFrameWithoutAUsableRememberedOne) {
  struct Case {
    const char* name;
    std::optional<Value> stored;
  };
  // The last case counts on a primary screen 800 pixels wide: from x 701 just 99 columns are on
  // it, one too few. The size of 1e12 already fails in FrameText::read, which takes no exponents.
  const Case cases[] = {
      {"nothing stored", std::nullopt},
      {"not text", Value(std::int64_t{3})},
      {"not a rectangle", Value(std::string("window"))},
      {"an absurd size", Value(std::string("{{0, 0}, {1e12, 1e12}}"))},
      {"off every screen", Value(std::string("{{5000, 5000}, {500, 400}}"))},
      {"under 100 wide on the screen", Value(std::string("{{701, 100}, {500, 400}}"))},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Setting std::nullopt clears the key.
    ASSERT_TRUE(defaults_.set(WindowSize::key, each.stored));
    // A new window for each case, because a second attach to the same window keeps its watcher and
    // does not place it again.
    QWidget window;
    // A frame unlike the expected one, so a window that attach left alone fails the check.
    window.setGeometry(5, 5, 100, 100);
    WindowSize::attach(window, defaults_);
    EXPECT_EQ(window.geometry(), WindowSize::firstFrame(screen()));
  }
}

TEST_F(WindowSizeOnAWindow, WritesNothingInFullScreenAndWritesAgainOutOfIt) {
  WindowSize::attach(window_, defaults_);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  window_.setGeometry(50, 60, 400, 300);
  const Value normal = std::string("{{50, 60}, {400, 300}}");
  // The normal frame has to be stored before going full screen, or the later comparison would have
  // nothing to hold on to.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored() == normal; }, failureLimitMs));

  // Going full screen resizes the window to the screen: that frame is not the one to keep,
  // nor is the one it closes with.
  window_.showFullScreen();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window_.geometry() == QGuiApplication::primaryScreen()->geometry(); },
      failureLimitMs));
  // Lets a save set off by the resize, and below by the close, run before the stored value is
  // compared.
  QCoreApplication::processEvents();
  window_.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(stored(), normal);

  // The same watcher must go on saving after full screen and a close, with no new attach.
  window_.showNormal();
  window_.setGeometry(70, 80, 420, 310);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return stored() == Value(std::string("{{70, 80}, {420, 310}}")); }, failureLimitMs))
      << QovVovividir::FrameText::write(window_.geometry());
}

TEST_F(WindowSizeOnAWindow, AWindowOnScreenAlreadyIsRestoredOnceAndOnlyThenSaved) {
  const Value remembered = std::string("{{60, 50}, {300, 200}}");
  store(remembered);
  window_.setGeometry(10, 10, 200, 150);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  // With the window already visible, the restore waits for the event loop instead of running
  // inside attach, which leaves room for the move below to come first.
  WindowSize& watcher = WindowSize::attach(window_, defaults_);
  // Moved before the restore has run: that place must not replace the one remembered.
  window_.move(100, 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.geometry() == QRect(60, 50, 300, 200); },
                              failureLimitMs));
  // Saving the restored frame would write this same text, so a difference here means that the move
  // to (100, 100) was stored.
  EXPECT_EQ(stored(), remembered);

  // A second attach keeps the first watcher and does not put the window back again.
  window_.setGeometry(20, 30, 300, 200);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return stored() == Value(std::string("{{20, 30}, {300, 200}}")); }, failureLimitMs));
  EXPECT_EQ(&WindowSize::attach(window_, defaults_), &watcher);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_.geometry(), QRect(20, 30, 300, 200));
}

}  // namespace
