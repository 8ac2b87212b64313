#include <gtest/gtest.h>

#include <vector>

#include "SoundKit/Chain/DelayLine.h"

namespace {

using SoundKit::DelayLine;

// Block n of a source whose frames name themselves: frame f holds f + 1 on the left and
// -(f + 1) on the right.
std::vector<float> blockNumber(int n) {
  std::vector<float> block;
  for (int j = 0; j < 480; ++j) {
    const auto frame = static_cast<float>(n * 480 + j + 1);
    block.push_back(frame);
    block.push_back(-frame);
  }
  return block;
}

// The frame number a delayed block holds at frame j, 0 for silence.
float frameAt(const std::vector<float>& block, int j) {
  return block[2 * static_cast<std::size_t>(j)];
}

TEST(DelayLine, PlaysTheSoundOfTheGivenNumberOfFramesBefore) {
  struct Case {
    int delay;
    int firstHeard;  // the frame of the source at which sound starts
  };
  for (const Case& c : {Case{480, 480}, Case{100, 100}, Case{1000, 1000}, Case{48000, 48000},
                        Case{60000, 48000}, Case{47999, 47999}}) {
    DelayLine line;
    for (int n = 0; n < 200; ++n) {
      std::vector<float> block = blockNumber(n);
      line.process(block.data(), c.delay);
      for (int j = 0; j < 480; ++j) {
        const int frame = n * 480 + j;
        const float expected =
            frame < c.firstHeard ? 0.0f : static_cast<float>(frame - c.firstHeard + 1);
        ASSERT_EQ(frameAt(block, j), expected) << "delay " << c.delay << ", frame " << frame;
        ASSERT_EQ(block[2 * static_cast<std::size_t>(j) + 1], -expected);
      }
    }
  }
}

TEST(DelayLine, KeepsRecordingWithoutADelaySoALaterOneHasHistory) {
  DelayLine line;
  for (int n = 0; n < 150; ++n) {
    std::vector<float> block = blockNumber(n);
    const std::vector<float> original = block;
    line.process(block.data(), n % 2 == 0 ? 0 : -5);
    ASSERT_EQ(block, original);
  }
  std::vector<float> block = blockNumber(150);
  line.process(block.data(), 2400);
  EXPECT_EQ(frameAt(block, 0), 150 * 480 - 2400 + 1);
}

}  // namespace
