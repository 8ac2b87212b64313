/*
 * Checks how a TrimRange takes a duration, clamps its two sides, says why it cannot be sent and
 * writes a time as a clock. Apart from the test that moves both sides in turn, each test loops
 * over a table and streams the input or a label into a failure, so the failing row can be found.
 * The bounds the numbers rest on are a shortest range of 10 s and a longest sendable one of 14400
 * s.
 */
#include "Pellora/TrimRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Pellora {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::nan("");

// A negative or NaN duration has to become 0: NaN compares equal to nothing, so no clamp built on
// it could hold.
TEST(TrimRange, StartsWholeWithAUsableDuration) {
  const struct {
    double given;
    double duration;
  } cases[] = {{3600, 3600}, {0, 0}, {-5, 0}, {notANumber, 0}, {6, 6}};
  for (const auto& each : cases) {
    const TrimRange range(each.given);
    EXPECT_EQ(range.duration(), each.duration) << each.given;
    EXPECT_EQ(range.start(), 0) << each.given;
    EXPECT_EQ(range.end(), each.duration) << each.given;
  }
}

// A side stops 10 s short of the other. In 3600 s, a start of 3595 becomes 3600 - 10 = 3590, and
// with the start at 100 an end of 105 becomes 110. Infinities clamp like other far values, while
// NaN needs its own handling because comparisons with it are false. A 6 s recording has no room
// for a 10 s range, so neither side moves.
TEST(TrimRange, SettersClampToKeepTheShortestRangeInsideTheRecording) {
  enum class Set { start, end };
  const struct {
    const char* what;
    double duration;
    double startFirst;  // set before the step under test
    Set set;
    double value;
    double start;
    double end;
  } cases[] = {
      {"start within", 3600, 0, Set::start, 120, 120, 3600},
      {"start too close to the end", 3600, 0, Set::start, 3595, 3590, 3600},
      {"start negative", 3600, 0, Set::start, -3, 0, 3600},
      {"start not a number", 3600, 0, Set::start, notANumber, 0, 3600},
      {"start infinite", 3600, 0, Set::start, infinity, 3590, 3600},
      {"a short recording stays whole", 6, 0, Set::start, 3, 0, 6},
      {"end within", 3600, 100, Set::end, 2000, 100, 2000},
      {"end past the recording", 3600, 100, Set::end, 4000, 100, 3600},
      {"end too close to the start", 3600, 100, Set::end, 105, 100, 110},
      {"end before the start", 3600, 100, Set::end, -infinity, 100, 110},
      {"end not a number", 3600, 100, Set::end, notANumber, 100, 3600},
      {"end of a short recording", 6, 0, Set::end, 2, 0, 6},
  };
  for (const auto& each : cases) {
    TrimRange range(each.duration);
    range.setStart(each.startFirst);
    if (each.set == Set::start) {
      range.setStart(each.value);
    } else {
      range.setEnd(each.value);
    }
    EXPECT_EQ(range.start(), each.start) << each.what;
    EXPECT_EQ(range.end(), each.end) << each.what;
    EXPECT_EQ(range.length(), each.end - each.start) << each.what;
  }
}

TEST(TrimRange, SettingOneSideNeverMovesTheOther) {
  TrimRange range(3600);
  range.setEnd(1000);
  // The end at 1000 stays put and the start gives way to 1000 - 10 = 990. The later end of 0 is
  // likewise raised to 990 + 10 = 1000.
  range.setStart(995);
  EXPECT_EQ(range.start(), 990);
  EXPECT_EQ(range.end(), 1000);
  range.setEnd(0);
  EXPECT_EQ(range.start(), 990);
  EXPECT_EQ(range.end(), 1000);
}

TEST(TrimRange, SaysWhyItCannotBeSent) {
  const std::string tooLong = "Pellora takes up to 4 hours. Move the start or end closer.";
  const struct {
    double duration;
    std::optional<std::string> problem;
  } cases[] = {
      {0, "This recording has no length."},
      {-5, "This recording has no length."},
      {14400, std::nullopt},
      {14400.5, tooLong},
      {20000, tooLong},
      {1, std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(TrimRange(each.duration).problem(), each.problem) << each.duration;
  }
  // The limit applies to the trimmed length, not the recording's, and includes its bound: 20000 -
  // 5599.5 = 14400.5 is refused, 20000 - 5600 = 14400 passes.
  TrimRange trimmed(20000);
  trimmed.setStart(5599.5);
  EXPECT_EQ(trimmed.problem(), tooLong);
  trimmed.setStart(5600);
  EXPECT_EQ(trimmed.problem(), std::nullopt);
}

// Seconds are rounded before they are split, so 59.5 becomes 60 and reads 1:00, and 3599.5 already
// shows an hour. 7384 is 2 * 3600 + 3 * 60 + 4. Negative values and NaN read 0:00, and huge ones
// stop at 999999999999 s, which is 277777777:46:39.
TEST(TrimRange, ClockReadsMinutesBelowAnHourAndHoursFromIt) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0:00"},
      {75, "1:15"},
      {59.4, "0:59"},
      {59.5, "1:00"},
      {3599.4, "59:59"},
      {3599.5, "1:00:00"},
      {3600, "1:00:00"},
      {7384, "2:03:04"},
      {-0.4, "0:00"},
      {-90, "0:00"},
      {notANumber, "0:00"},
      {-infinity, "0:00"},
      {0.5, "0:01"},
      {36000, "10:00:00"},
      {infinity, "277777777:46:39"},
      {1e12, "277777777:46:39"},
      {1e300, "277777777:46:39"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(TrimRange::clock(each.seconds), each.text) << each.seconds;
  }
}

}  // namespace
}  // namespace Pellora
