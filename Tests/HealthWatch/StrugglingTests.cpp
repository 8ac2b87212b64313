#include <gtest/gtest.h>

#include <cstdint>

#include "HealthWatch/Detectors/Struggling.h"

namespace {

using HealthWatch::Struggling;

// Feeds the renderer's running totals, one second at a time.
struct Renderer {
  Struggling struggling;
  std::int64_t frames = 0;
  std::int64_t missed = 0;

  bool second(std::int64_t made, std::int64_t lost) {
    frames += made;
    missed += lost;
    return struggling.update(frames, missed, true);
  }
};

TEST(Struggling, TurnsOnAtTheEleventhRunningUpdateWhenTheWindowMissesTooMany) {
  Renderer renderer;
  EXPECT_FALSE(renderer.struggling.update(0, 0, true)) << "the first update only starts";
  for (int update = 2; update <= 10; ++update) {
    EXPECT_FALSE(renderer.second(30, 2)) << "warming up at update " << update;
  }
  EXPECT_TRUE(renderer.second(30, 2)) << "20 missed of 300 is above 15";
  EXPECT_TRUE(renderer.struggling.isOn());
}

TEST(Struggling, AWindowAtTheShareIsNotStruggling) {
  Renderer renderer;
  renderer.struggling.update(0, 0, true);
  for (int update = 2; update <= 20; ++update) {
    // 15 missed of 300 is exactly the share, which does not count.
    EXPECT_FALSE(renderer.second(30, update % 2 == 0 ? 2 : 1)) << update;
  }
}

TEST(Struggling, StaysOnWhileOneSecondOfTheWindowMissedTooManyAndThenTurnsOff) {
  Renderer renderer;
  renderer.struggling.update(0, 0, true);
  for (int update = 2; update <= 11; ++update) renderer.second(30, 2);
  ASSERT_TRUE(renderer.struggling.isOn());
  for (int clean = 1; clean <= 9; ++clean) {
    EXPECT_TRUE(renderer.second(30, 1)) << "a second with 2 missed is still in the window";
  }
  EXPECT_FALSE(renderer.second(30, 1)) << "ten seconds in a row with at most 5 % missed";
  EXPECT_FALSE(renderer.second(30, 1));
}

TEST(Struggling, StoppingOrATotalThatFallsBackStartsNothingBad) {
  Renderer renderer;
  renderer.struggling.update(0, 0, true);
  for (int update = 2; update <= 11; ++update) renderer.second(30, 30);
  ASSERT_TRUE(renderer.struggling.isOn());

  EXPECT_FALSE(renderer.struggling.update(renderer.frames, renderer.missed, false));
  EXPECT_FALSE(renderer.struggling.isOn());
  EXPECT_FALSE(renderer.struggling.update(renderer.frames, renderer.missed, true))
      << "running again starts over";
  for (int update = 2; update <= 10; ++update) {
    EXPECT_FALSE(renderer.second(30, 30)) << "warming up again at update " << update;
  }
  EXPECT_TRUE(renderer.second(30, 30));

  // A renderer made afresh counts from 0 again: the fall adds no frames rather than taking
  // 270 away, which would leave the window's 10 missed above a share of no frames at all.
  Struggling restarted;
  restarted.update(0, 0, true);
  for (int second = 1; second <= 9; ++second) restarted.update(second * 30, second, true);
  EXPECT_FALSE(restarted.update(0, 10, true)) << "10 missed of 270 frames";
}

}  // namespace
