/*
 * Checks a LiveModel by itself, with no window or studio behind it. The tests cover the values it
 * starts with, the clock text, the lookup of a screen by title, and the rule that observers hear
 * only of writes that change a value. The last test pairs the list of Prepare pages, by position,
 * with the telemetry values they are reported under.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QovVovividir/Live/LiveModel.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using Screen = LiveModel::Screen;

TEST(LiveModel, StartsOnTheLiveScreenWithThisSundayAndEverySheetClosed) {
  LiveModel model;
  EXPECT_EQ(model.screen.get(), Screen::live);
  EXPECT_EQ(model.preparePage.get(), PreparePage::thisSunday);
  for (const auto* flag : {&model.goLive, &model.end, &model.nextService, &model.addLayer,
                           &model.setPIN, &model.enterPIN, &model.reordering, &model.compact}) {
    EXPECT_FALSE(flag->get());
  }
  EXPECT_EQ(model.removing.get(), std::nullopt);
}

// The fraction is cut, not rounded: 59.99 stays at 59 seconds, and 3661.5 is one hour, one minute
// and one second. Hours do not wrap at a day, so 360000 seconds read 100 and take a third digit.
// Not-a-number and infinity read as zero, like a negative time.
TEST(LiveModel, TheClockDropsTheFractionAndNeverGoesBelowZero) {
  const struct {
    double seconds;
    const char* text;
  } table[] = {{0, "00:00:00"},
               {59.99, "00:00:59"},
               {3661.5, "01:01:01"},
               {-12, "00:00:00"},
               {360000, "100:00:00"},
               {std::nan(""), "00:00:00"},
               {std::numeric_limits<double>::infinity(), "00:00:00"}};
  for (const auto& row : table) {
    EXPECT_EQ(LiveModel::clock(row.seconds), row.text) << row.seconds;
  }
}

TEST(LiveModel, AScreenIsNamedExactlyByItsTitle) {
  EXPECT_EQ(LiveModel::screenNamed("Live"), Screen::live);
  EXPECT_EQ(LiveModel::screenNamed("Prepare"), Screen::prepare);
  EXPECT_EQ(LiveModel::screenNamed("After"), Screen::after);
  EXPECT_EQ(LiveModel::screenNamed("live"), std::nullopt);
  EXPECT_EQ(LiveModel::screenNamed(""), std::nullopt);
}

// Both observers add to one counter. It is still 0 after the two writes of the starting values, so
// observing makes no first call either.
TEST(LiveModel, AnEqualWriteTellsNoObserver) {
  LiveModel model;
  int told = 0;
  const auto watching = model.goLive.observe([&](bool) { ++told; });
  const auto watchingScreen = model.screen.observe([&](Screen) { ++told; });
  model.goLive.set(false);
  model.screen.set(Screen::live);
  EXPECT_EQ(told, 0);
  model.screen.set(Screen::after);
  EXPECT_EQ(told, 1);
}

TEST(PreparePage, EachPageIsReportedUnderItsOwnName) {
  using Report = Telemetry::TelemetryEvent::PreparePage;
  // The order must be that of preparePages. The loop runs over that list's length, so a page added
  // there needs its entry here at the same position.
  const Report expected[] = {Report::thisSunday, Report::setup,   Report::scenes, Report::holdingSlide,
                             Report::sound,      Report::sources, Report::library};
  for (std::size_t index = 0; index < QovVovividir::preparePages.size(); ++index) {
    EXPECT_EQ(QovVovividir::report(QovVovividir::preparePages[index]), expected[index]);
  }
}

}  // namespace
