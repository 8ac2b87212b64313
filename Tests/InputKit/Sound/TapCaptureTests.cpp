/*
 * Passes sound fragments through a TapCapture into a stereo ring and checks the frames written,
 * the stamps and the count of fragments that hold sound, and that a call allocates nothing.
 */
#include "InputKit/Runtime/TapCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "InputKit/Sound/EngineRings.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

class TapCapturing : public testing::Test {
 protected:
  // Members are built in this order: the ring needs the engine, and the capture needs the ring and
  // the counter.
  std::shared_ptr<SoundKit::SoundEngine> engine = InputKitTests::quietEngine();
  std::shared_ptr<SoundKit::SoundRing> ring =
      engine->ring(StreamBase::InputKey{StreamBase::SourceID{"music"}, 0},
                   SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::device));
  Platform::AtomicCount heard;
  InputKit::TapCapture capture{ring, &heard};
  const Platform::MediaTime at = Platform::MediaTime::make(3, 1);
};

TEST_F(TapCapturing, CountsOnlyFragmentsWithSoundAndWritesThemAll) {
  std::vector<float> zeros(960, 0.0f);
  // Silence is written like any sound, so the ring's time line has no gap; only the counter leaves
  // it out.
  capture(zeros.data(), 480, at);
  EXPECT_EQ(heard.now(), 0);
  EXPECT_EQ(ring->store.written.now(), 480);

  std::vector<float> one = zeros;
  // 480 stereo frames are 960 samples, so this is the right side of the last frame. A quiet
  // negative sample must count too.
  one[959] = -0.001f;  // the very last sample
  capture(one.data(), 480, at);
  EXPECT_EQ(heard.now(), 1);
  std::vector<float> loud(960, 0.5f);
  capture(loud.data(), 480, at);
  EXPECT_EQ(heard.now(), 2);  // once per fragment, however many samples sound
  EXPECT_EQ(ring->store.written.now(), 1440);

  capture(nullptr, 480, at);  // a hole
  EXPECT_EQ(heard.now(), 2);
  EXPECT_EQ(ring->store.written.now(), 1440);
  EXPECT_EQ(InputKitTests::stampsOf(*ring).back().seconds, 3.0);
}

TEST_F(TapCapturing, AllocatesNothingPerFragment) {
  std::vector<float> loud(960, 0.25f);
  capture(loud.data(), 480, at);
  const auto before = TestSupport::ThreadAllocations::current();
  for (int i = 0; i < 10; ++i) capture(loud.data(), 480, at);
  const auto used = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(used.allocations, 0);
  EXPECT_EQ(used.releases, 0);
}

}  // namespace
