/*
 * Runs a table of window sizes, alarm heights and saved heights through MonitorsHeight::of and
 * compares the standard, most and shown heights with worked results. Widths drive the standard
 * height, while window height and alarms drive the most.
 */
#include "QovVovividir/Live/Window/MonitorsHeight.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

using QovVovividir::MonitorsHeight;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MonitorsHeight, StandardMostAndShownFollowTheColumnAndTheSavedHeight) {
  struct Case {
    const char* what;
    double width, height, alarms;
    bool compact;
    std::optional<double> saved;
    double standard, most, shown;
  };
  // 1600 wide: (1600 − 32 − 160 − 32) × 9/32 + 28 = 415; 836 wide gives 200.1, below the floor.
  const std::vector<Case> cases = {
      {"nothing saved, a wide column", 1600, 1000, 0, false, std::nullopt, 415, 711, 415},
      {"the floor of the standard height", 836, 800, 0, false, std::nullopt, 330, 511, 330},
      {"compact leaves more room for the pictures", 1600, 1000, 0, true, std::nullopt, 422.875, 711,
       422.875},
      {"alarms above take from the most", 1600, 1000, 120, false, std::nullopt, 415, 591, 415},
      {"a saved height", 1600, 1000, 0, false, 500, 415, 711, 500},
      {"a saved height above the most", 1600, 1000, 0, false, 900, 415, 711, 711},
      {"a saved height of 100", 1600, 1000, 0, false, 100, 415, 711, 178},
      {"a short window keeps the most at its floor", 1600, 300, 80, false, std::nullopt, 415, 178,
       178},
      {"a saved height that is no number", 1600, 1000, 0, false, nan, 415, 711, 415},
      {"an endless saved height", 1600, 1000, 0, false, inf, 415, 711, 711},
      {"sizes that are no number", nan, nan, nan, false, std::nullopt, 330, 178, 178},
  };
  // In these cases the most is the height less alarms less 289, and at least 178: 1000 − 120 − 289
  // = 591, while 300 − 80 − 289 = −69 becomes 178, which then caps the shown height below the
  // standard 415.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MonitorsHeight heights =
        MonitorsHeight::of(c.width, c.height, c.alarms, c.compact, c.saved);
    // NaN equals nothing, itself included, so a NaN that leaked through would fail here.
    EXPECT_DOUBLE_EQ(heights.standard, c.standard);
    EXPECT_DOUBLE_EQ(heights.most, c.most);
    EXPECT_DOUBLE_EQ(heights.shown, c.shown);
  }
}

}  // namespace
