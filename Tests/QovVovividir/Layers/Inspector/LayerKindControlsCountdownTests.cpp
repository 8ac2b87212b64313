/*
 * Checks the static function that turns an optional countdown into the time the picker shows,
 * without a studio or a widget. A clock-time end is shown as it is, while a missing countdown or
 * one counted in seconds gives ten o'clock.
 */
#include <gtest/gtest.h>

#include <QTime>

#include <optional>

#include "QovVovividir/Layers/Countdowns/CountdownControls.h"

namespace {

using QovVovividir::CountdownControls;
using SceneCore::Countdown;
using SceneCore::CountdownEnd;

Countdown ending(CountdownEnd end) { return {end, std::nullopt, std::nullopt}; }

TEST(LayerKindControlsCountdownTime, TheClockTimeElseTenOClock) {
  struct Case {
    std::optional<Countdown> countdown;
    QTime shown;
  };
  // 600 and 90 seconds give the same time, so the length plays no part. Midnight must stay 0:00
  // and not be taken for a missing time.
  for (const Case& each : {Case{std::nullopt, QTime(10, 0)},
                           Case{ending(CountdownEnd::after(600)), QTime(10, 0)},
                           Case{ending(CountdownEnd::after(90)), QTime(10, 0)},
                           Case{ending(CountdownEnd::at(9, 45)), QTime(9, 45)},
                           Case{ending(CountdownEnd::at(0, 0)), QTime(0, 0)},
                           Case{ending(CountdownEnd::at(23, 59)), QTime(23, 59)}}) {
    EXPECT_EQ(CountdownControls::shownTime(each.countdown), each.shown)
        << each.shown.toString().toStdString();
  }
}

// A file may hold a clock time no day has; the picker then shows a real one.
TEST(LayerKindControlsCountdownTime, AClockTimeNoDayHasShowsAValidTime) {
  // Hour 24, hour -1 and minute 60 each lie one past a limit; the last pair does not even fit an
  // int. Which valid time replaces them is left open.
  for (const CountdownEnd& end : {CountdownEnd::at(24, 0), CountdownEnd::at(-1, 0),
                                  CountdownEnd::at(9, 60), CountdownEnd::at(INT64_MAX, INT64_MIN)}) {
    const QTime shown = CountdownControls::shownTime(ending(end));
    EXPECT_TRUE(shown.isValid());
    EXPECT_EQ(shown.second(), 0);
  }
}

}  // namespace
