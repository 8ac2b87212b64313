#include "QovVovividir/Layers/Media/MediaClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using QovVovividir::clock;

TEST(MediaControlsClockTests, ReadsMinutesBelowAnHourAndHoursFromThere) {
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    const char* reads;
  } cases[] = {
      {0, "0:00"},
      {0.99, "0:00"},
      {9.5, "0:09"},
      {90, "1:30"},
      {3599, "59:59"},
      {3599.999, "59:59"},
      {3600, "1:00:00"},
      {3725, "1:02:05"},
      {36000 + 61, "10:01:01"},
      // Nothing below nothing, and a time that is not a number is none.
      {-0.5, "0:00"},
      {-3725, "0:00"},
      {std::nan(""), "0:00"},
      {-infinity, "0:00"},
      // Past whole seconds' reach: the largest there are, never a wrapped or negative clock.
      {1e300, "2562047788015215:30:07"},
      {infinity, "2562047788015215:30:07"},
      {9223372036854775808.0, "2562047788015215:30:07"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(clock(each.seconds).toStdString(), each.reads) << each.seconds;
  }
}

}  // namespace
