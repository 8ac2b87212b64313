#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/AudioBlock.h"
#include "StreamBase/ManualTicker.h"
#include "StreamEngine/Engine/MixLoop.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using Platform::MediaTime;

// The times of the program blocks the sound engine hands on.
struct BlockTimes final : StreamBase::AudioSink {
  std::vector<double> times;
  void audio(const StreamBase::AudioBlock& block) override {
    TestSupport::AllowAllocations bookkeeping;
    times.push_back(block.time.seconds());
  }
};

TEST(MixLoop, MixesEveryBlockThatFellDueAndAtMostAHundredATick) {
  auto sound =
      std::make_shared<SoundKit::SoundEngine>(SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
  auto blocks = std::make_shared<BlockTimes>();
  sound->attachProgram(blocks);
  auto ticker = std::make_shared<StreamBase::ManualTicker>(MediaTime::make(0, 1000000000));
  StreamEngine::MixLoop loop(sound, ticker);
  loop.start();

  struct Step {
    std::int64_t skipTo;  // the index of the tick that comes next
    std::size_t blocks;
  };
  // The first tick, the next one, one 5 ticks after its predecessor, one 150 ticks late.
  const std::vector<Step> steps{{0, 1}, {1, 1}, {6, 5}, {156, 100}};
  for (const Step& step : steps) {
    blocks->times.clear();
    ticker->skip(step.skipTo);
    ticker->advance(1);
    ASSERT_EQ(blocks->times.size(), step.blocks) << step.skipTo;
    const double tick = static_cast<double>(step.skipTo) / 100;
    EXPECT_NEAR(blocks->times.back(), tick - 0.2, 1e-9) << "the newest lies 0.2 s before its tick";
    for (std::size_t i = 1; i < blocks->times.size(); ++i) {
      EXPECT_NEAR(blocks->times[i] - blocks->times[i - 1], 0.01, 1e-9) << step.skipTo;
    }
  }

  // A new start forgets the last tick: its first tick mixes one block again.
  loop.start();
  ticker->skip(400);
  blocks->times.clear();
  ticker->advance(1);
  EXPECT_EQ(blocks->times.size(), 1u);
}

}  // namespace
