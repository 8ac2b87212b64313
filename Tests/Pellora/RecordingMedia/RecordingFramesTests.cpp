/*
 * Checks the arithmetic of stripMoments alone, without opening a recording.
 */
#include "Pellora/RecordingFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Pellora::RecordingFrames {
namespace {

TEST(RecordingFramesStrip, AsksForTheMiddleOfEachSliceWithinHalfASlice) {
  // Four slices of 100 s are 25 s each, so the first is asked for at 12.5 s, give or take 12.5 s,
  // and reaches exactly from 0 to 25 s.
  EXPECT_EQ(stripMoments(4, 100),
            (std::vector<Moment>{{12.5, 12.5}, {37.5, 12.5}, {62.5, 12.5}, {87.5, 12.5}}));
  EXPECT_EQ(stripMoments(1, 9), (std::vector<Moment>{{4.5, 4.5}}));
}

TEST(RecordingFramesStrip, IsEmptyWithoutACountOrALength) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    int count;
    // NaN compares false with everything, so a check for zero or less alone would let it through.
    double duration;
  } cases[] = {{0, 100}, {-3, 100}, {4, 0}, {4, -5}, {4, nan}, {4, infinity}, {4, -infinity}};
  for (const auto& each : cases) {
    EXPECT_TRUE(stripMoments(each.count, each.duration).empty())
        << each.count << " over " << each.duration;
  }
}

}  // namespace
}  // namespace Pellora::RecordingFrames
