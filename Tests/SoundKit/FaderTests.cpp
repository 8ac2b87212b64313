/*
 * Checks how a Fader turns its current gain and one waiting move into gains for a block of 480
 * frames. Each test sets `gain` and `waiting` directly, then asks for consecutive blocks by their
 * first frame number; a move's start is given in that same running count. The answer is either one
 * steady gain with the buffer left alone, or no steady gain and 480 written ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SoundKit/Chain/Fader.h"

namespace {

using SoundKit::Fader;

constexpr float halfPi = 3.1415925f / 2;

struct Gains {
  std::optional<float> steady;
  std::vector<float> frames;
};

Gains block(Fader& fader, std::int64_t first) {
  // No gain in these tests is negative, so a frame the fader left unwritten stands out as -1.
  Gains result{std::nullopt, std::vector<float>(480, -1.0f)};
  result.steady = fader.gains(first, result.frames.data());
  return result;
}

TEST(Fader, GivesTheSteadyGainAndWritesNothingWhileNothingMoves) {
  Fader fader;
  fader.gain = 0.5f;
  const Gains still = block(fader, 0);
  EXPECT_EQ(still.steady, 0.5f);
  EXPECT_EQ(still.frames, std::vector<float>(480, -1.0f));
  // A move waiting to start after this block does not disturb it either.
  fader.waiting = Fader::Move{0, 1, 960, 480};
  // This block covers frames 480 to 959, so it ends one frame short of the move's start at 960.
  EXPECT_EQ(block(fader, 480).steady, 0.5f);
  EXPECT_TRUE(fader.waiting);
}

TEST(Fader, MovesWithEqualPower) {
  struct Case {
    float from;
    float to;
  };
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{0.25f, 2}}) {
    Fader fader;
    fader.gain = c.from;
    // The -7 must not show in any frame: a move starts from the gain the fader holds, not from its
    // own first value.
    fader.waiting = Fader::Move{-7, c.to, 4800, 480};
    const Gains g = block(fader, 4800);
    ASSERT_FALSE(g.steady);
    for (int i = 0; i < 479; ++i) {
      // Frame 0 is already one step into the move, so step 480 falls on frame 479, which has to
      // hit the target exactly and is compared apart from the loop.
      const float theta = static_cast<float>(i + 1) / 480 * halfPi;
      const float expected = std::sqrt(c.from * c.from * std::cos(theta) * std::cos(theta) +
                                       c.to * c.to * std::sin(theta) * std::sin(theta));
      ASSERT_FLOAT_EQ(g.frames[static_cast<std::size_t>(i)], expected) << i;
    }
    EXPECT_EQ(g.frames[479], c.to);
    EXPECT_FALSE(fader.moving);
    EXPECT_EQ(block(fader, 5280).steady, c.to);
  }
  Fader fader;
  fader.gain = 1;
  fader.waiting = Fader::Move{1, 0, 0, 480};
  // Frame 239 is step 240 of 480, an angle of a quarter pi, where equal power gives about 0.707
  // and a straight line would give 0.5.
  EXPECT_NEAR(block(fader, 0).frames[239], std::sqrt(0.5f), 1e-6);
}

TEST(Fader, StartsAMoveAtExactlyItsFrame) {
  Fader fader;
  fader.gain = 1;
  fader.waiting = Fader::Move{1, 0, 1000 + 100, 480};
  const Gains first = block(fader, 1000);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.frames[static_cast<std::size_t>(i)], 1.0f) << i;
  EXPECT_FLOAT_EQ(first.frames[100], std::cos(1.0f / 480 * halfPi));
  // The move's last frame, 479 frames after its first, falls on frame 99 of the next block.
  const Gains second = block(fader, 1480);
  EXPECT_GT(second.frames[98], 0.0f);
  EXPECT_EQ(second.frames[99], 0.0f);
  EXPECT_EQ(second.frames[479], 0.0f);
  EXPECT_FALSE(fader.moving);
}

TEST(Fader, EndsAMoveToTheSameGainAtItsFirstFrame) {
  Fader fader;
  fader.gain = 0.5f;
  // Run to its full length this move would last ten blocks; with nothing to change, the block
  // after the first is steady again.
  fader.waiting = Fader::Move{0.1f, 0.5f, 0, 4800};
  const Gains g = block(fader, 0);
  EXPECT_FALSE(g.steady);
  EXPECT_EQ(g.frames, std::vector<float>(480, 0.5f));
  EXPECT_FALSE(fader.moving);
  EXPECT_EQ(block(fader, 480).steady, 0.5f);
}

TEST(Fader, StartsANewMoveFromWhereTheLastOneHadGot) {
  Fader fader;
  fader.gain = 1;
  fader.waiting = Fader::Move{1, 0, 0, 4800};
  block(fader, 0);
  const float partly = fader.gain;
  ASSERT_LT(partly, 1.0f);
  // After 480 of 4800 frames the angle is a tenth of half pi, whose cosine is about 0.988.
  ASSERT_GT(partly, 0.9f);
  fader.waiting = Fader::Move{0, 1, 480 + 10, 480};
  const Gains g = block(fader, 480);
  // Ten more frames of the first move, then the second from the gain it had reached.
  const float reached = g.frames[9];
  EXPECT_LT(reached, partly);
  ASSERT_TRUE(fader.moving || g.frames[479] == 1.0f);
  const float theta = 1.0f / 480 * halfPi;
  EXPECT_FLOAT_EQ(g.frames[10], std::sqrt(reached * reached * std::cos(theta) * std::cos(theta) +
                                          std::sin(theta) * std::sin(theta)));
  // The second move covers frames 490 to 969, so its last frame is frame 9 of the block at 960.
  EXPECT_FLOAT_EQ(block(fader, 960).frames[9], 1.0f);
}

}  // namespace
