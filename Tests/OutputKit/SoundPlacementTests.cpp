/*
 * Checks where a block of sound goes relative to the sound already queued, measured from a start
 * time. Each row gives the queued frames and the block's time; the expected placement holds the
 * frames cut from its front, whether it is late, and the frames of silence before it. The loop
 * then checks how that silence is split into buffers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "OutputKit/Recorder/SoundPlacement.h"

namespace OutputKit {
namespace {

const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);

Platform::MediaTime after(double seconds) { return start.advanced(seconds); }

TEST(SoundPlacement, PlacesBlocksByTheirGapToTheQueuedSound) {
  struct Case {
    const char* name;
    std::int64_t queued;
    double at;  // seconds after the start
    SoundPlacement placement;
    std::vector<std::int64_t> silence;
  };
  const std::vector<Case> cases = {
      {"3 ms early at the start loses 144 frames", 0, -0.003, {144, false, 0}, {}},
      {"entirely before the start", 0, -0.02, {480, false, 0}, {}},
      {"straight after the queued sound", 480, 0.01, {0, false, 0}, {}},
      {"6 ms before the end of the queued sound is late", 480, 0.004, {0, true, 0}, {}},
      {"4 ms before it is written straight after", 480, 0.006, {0, false, 0}, {}},
      {"4 ms after it too", 480, 0.014, {0, false, 0}, {}},
      {"6 ms after it comes after silence", 480, 0.016, {0, false, 288}, {288}},
      {"a 2.5 s gap is silence in buffers of a second at most",
       480,
       2.51,
       {0, false, 120'000},
       {48'000, 48'000, 24'000}},
  };
  for (const Case& c : cases) {
    // Each block is 480 frames, 10 ms at 48 frames per ms. With 480 queued, a block at 16 ms
    // leaves 6 ms, so 288 frames of silence.
    const SoundPlacement placement = SoundPlacement::of(start, c.queued, after(c.at), 480);
    EXPECT_EQ(placement, c.placement) << c.name;
    EXPECT_EQ(placement.silenceBuffers(), c.silence) << c.name;
  }
}

}  // namespace
}  // namespace OutputKit
