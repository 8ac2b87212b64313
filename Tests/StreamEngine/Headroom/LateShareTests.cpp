#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "StreamEngine/Headroom/Check.h"

namespace {

RenderKit::RenderStats stats(std::int64_t frames, std::int64_t lateOrRepeated) {
  RenderKit::RenderStats reading;
  reading.frames = frames;
  reading.lateOrRepeated = lateOrRepeated;
  // Counts that must not enter the share.
  reading.late = 1000;
  reading.repeated = 1000;
  return reading;
}

TEST(HeadroomLateShare, CountsOnlyTheFramesBetweenTheTwoReadings) {
  struct Case {
    RenderKit::RenderStats before;
    RenderKit::RenderStats after;
    double share;
  };
  const std::vector<Case> cases = {
      {stats(150, 40), stats(750, 43), 0.5},
      {stats(0, 0), stats(1000, 1), 0.1},
      {stats(90, 9), stats(690, 9), 0},
      // Nothing drawn in between: per hundred of one frame, never a division by zero.
      {stats(300, 2), stats(300, 5), 300},
      {stats(300, 2), stats(300, 2), 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StreamEngine::Headroom::lateShare(c.before, c.after), c.share)
        << c.before.frames << " " << c.after.frames;
  }
}

}  // namespace
