/*
 * Checks how a tap chooses channels among a sound device's buffers and copies them, with time
 * stamps, into a SoundRing. The table test covers the choice alone. The fixture tests write the
 * chosen channels by hand, pass callbacks to capture and read back the ring's frames, frame count
 * and stamps. The ring comes from an engine the fixture holds, and the fixture's counter shows how
 * many callbacks arrived, including those that wrote nothing.
 */
#include "InputKit/Adapters/SoundDevice/SoundTap.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "InputKit/Sound/EngineRings.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using InputKit::SoundChannels;
using InputKit::SoundTap;
using Channel = SoundTap::Channel;
using Choice = SoundTap::Choice;

// Chosen channels count from 1 across the buffers laid end to end; the answer gives the buffer's
// index, the offset inside its interleaved frame and that buffer's channel count. With buffers of
// 2 and 2, pair(2) means channels 2 and 3: offset 1 in buffer 0 and offset 0 in buffer 1. A buffer
// with a zero or negative count adds no channels but keeps its index. A pair is found whole or not
// at all, so pair(4) of four channels gives nothing, and pair(INT_MAX) must not overflow on its
// second channel.
TEST(SoundTapChannels, FindsTheChosenChannelsAcrossTheBuffers) {
  struct Row {
    std::vector<int> buffers;
    SoundChannels chosen;
    std::optional<Choice> expected;
  };
  const std::vector<Row> rows{
      {{4}, SoundChannels::mono(3), Choice{{0, 2, 4}, std::nullopt}},
      {{2, 2}, SoundChannels::mono(1), Choice{{0, 0, 2}, std::nullopt}},
      {{2, 2}, SoundChannels::pair(2), Choice{{0, 1, 2}, Channel{1, 0, 2}}},
      {{4}, SoundChannels::pair(1), Choice{{0, 0, 4}, Channel{0, 1, 4}}},
      {{1, 1, 1}, SoundChannels::mono(3), Choice{{2, 0, 1}, std::nullopt}},
      {{0, 2}, SoundChannels::mono(1), Choice{{1, 0, 2}, std::nullopt}},
      {{4}, SoundChannels::pair(4), std::nullopt},
      {{4}, SoundChannels::mono(5), std::nullopt},
      {{4}, SoundChannels::mono(0), std::nullopt},
      {{4}, SoundChannels::mono(-1), std::nullopt},
      {{4}, SoundChannels::pair(0), std::nullopt},
      {{4}, SoundChannels::pair(INT_MAX), std::nullopt},
      {{}, SoundChannels::mono(1), std::nullopt},
      {{-3, 2}, SoundChannels::mono(1), Choice{{1, 0, 2}, std::nullopt}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SoundTap::channels(row.buffers, row.chosen), row.expected)
        << row.chosen.words() << " of " << row.buffers.size() << " buffers";
  }
}

// A tap over one input's ring, with frames whose samples tell their channel and frame apart:
// channel c of frame f is c × 1000 + f.
class SoundTapCapture : public testing::Test {
 protected:
  const StreamBase::InputKey key{StreamBase::SourceID{"desk"}, 0};
  std::shared_ptr<SoundKit::SoundEngine> engine = InputKitTests::quietEngine();
  // Goes up once per call of capture, however many frames the call brings and whether or not they
  // are kept.
  Platform::AtomicCount deliveries;

  std::shared_ptr<SoundKit::SoundRing> ring(int channels, double rate = 48000) {
    return engine->ring(
        key, SoundKit::AudioFormat(rate, channels, SoundKit::AudioFormat::Clock::device));
  }

  // Interleaved samples. firstChannel lets a second buffer go on numbering where the first ended:
  // frames(2, 2, 2) gives 2000, 3000, 2001, 3001.
  static std::vector<float> frames(int channels, int count, int firstChannel = 0) {
    std::vector<float> samples;
    for (int f = 0; f < count; ++f) {
      for (int c = 0; c < channels; ++c)
        samples.push_back(static_cast<float>((firstChannel + c) * 1000 + f));
    }
    return samples;
  }

  // Points into the samples without copying them, so the vector must outlive the capture. The size
  // is in bytes: three frames of four channels are 48.
  static SoundTap::Buffer buffer(const std::vector<float>& samples, int channels) {
    return {samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof(float)), channels};
  }

  // The flag marks the host time as valid; a stamp without it makes the tap drop the callback.
  static constexpr SoundTap::Stamp at(std::uint64_t nanoseconds) { return {nanoseconds, true}; }
};

TEST_F(SoundTapCapture, CopiesAPairOutOfOneBufferOfFourChannels) {
  const auto stereo = ring(2);
  // Offsets 1 and 2 of a four-channel frame, so the values 1000 + f and 2000 + f must come out
  // side by side, and 0 and 3000 must not.
  SoundTap tap(stereo, Channel{0, 1, 4}, Channel{0, 2, 4}, 0, deliveries);
  const std::vector<float> four = frames(4, 3);
  const SoundTap::Buffer buffers[] = {buffer(four, 4)};
  tap.capture(buffers, at(5'000'000'000));
  EXPECT_EQ(deliveries.now(), 1);
  EXPECT_EQ(InputKitTests::lastFrames(*stereo, 10),
            (std::vector<float>{1000, 2000, 1001, 2001, 1002, 2002}));
  EXPECT_EQ(InputKitTests::stampsOf(*stereo), (std::vector<InputKitTests::Stamp>{{0, 5.0}}));
}

TEST_F(SoundTapCapture, TakesEachSideOfAPairFromItsOwnBuffer) {
  const auto stereo = ring(2);
  SoundTap tap(stereo, Channel{0, 1, 2}, Channel{1, 0, 2}, 0, deliveries);
  const std::vector<float> first = frames(2, 2);
  // Holds channels 2 and 3 of the device, so the right side, at offset 0 here, reads 2000 and
  // 2001.
  const std::vector<float> second = frames(2, 2, 2);
  const SoundTap::Buffer buffers[] = {buffer(first, 2), buffer(second, 2)};
  tap.capture(buffers, at(1));
  EXPECT_EQ(InputKitTests::lastFrames(*stereo, 10), (std::vector<float>{1000, 2000, 1001, 2001}));
}

TEST_F(SoundTapCapture, CarriesTheLeftChannelOnBothSidesWhenTheRightBufferIsMissing) {
  const auto stereo = ring(2);
  SoundTap tap(stereo, Channel{0, 0, 1}, Channel{1, 0, 1}, 0, deliveries);
  const std::vector<float> left = frames(1, 2);
  const SoundTap::Buffer only[] = {buffer(left, 1)};
  tap.capture(only, at(1));
  // The right buffer is listed and claims 8 bytes, two mono frames, but has no data. It must be
  // treated like an absent one: the left sample goes to both sides and the callback is not lost.
  const SoundTap::Buffer nullRight[] = {buffer(left, 1), {nullptr, 8, 1}};
  tap.capture(nullRight, at(2));
  EXPECT_EQ(InputKitTests::lastFrames(*stereo, 10), (std::vector<float>{0, 0, 1, 1, 0, 0, 1, 1}));
}

TEST_F(SoundTapCapture, StopsWhereTheShorterBufferOfAPairEnds) {
  const auto stereo = ring(2);
  SoundTap tap(stereo, Channel{0, 0, 1}, Channel{1, 0, 1}, 0, deliveries);
  const std::vector<float> left = frames(1, 5);
  const std::vector<float> right = frames(1, 3, 1);
  const SoundTap::Buffer buffers[] = {buffer(left, 1), buffer(right, 1)};
  tap.capture(buffers, at(1));
  // Five frames on the left and three on the right make three in the ring; going on to five would
  // read past the end of the right buffer.
  EXPECT_EQ(stereo->store.written.now(), 3);
}

TEST_F(SoundTapCapture, CountsAndDropsCallbacksItCannotUse) {
  const auto mono = ring(1);
  // The tap wants the second buffer, at index 1, so a callback with only one buffer has nothing
  // for it.
  SoundTap tap(mono, Channel{1, 0, 2}, std::nullopt, 0, deliveries);
  const std::vector<float> two = frames(2, 4);
  const SoundTap::Buffer one[] = {buffer(two, 2)};
  const SoundTap::Buffer nullData[] = {buffer(two, 2), {nullptr, 32, 2}};
  const SoundTap::Buffer usable[] = {buffer(two, 2), buffer(two, 2)};
  tap.capture({}, at(1));                          // no buffers at all
  tap.capture(one, at(1));                         // not the chosen buffer
  tap.capture(nullData, at(1));                    // the chosen buffer without data
  tap.capture(usable, SoundTap::Stamp{5, false});  // no host time
  // The four dropped callbacks are still counted, but none may write a frame.
  EXPECT_EQ(deliveries.now(), 4);
  EXPECT_EQ(mono->store.written.now(), 0);
  tap.capture(usable, at(1));
  EXPECT_EQ(deliveries.now(), 5);
  EXPECT_EQ(mono->store.written.now(), 4);
}

TEST_F(SoundTapCapture, DropsAPartialFrameAtTheEnd) {
  const auto mono = ring(1);
  SoundTap tap(mono, Channel{0, 3, 4}, std::nullopt, 0, deliveries);
  const std::vector<float> four = frames(4, 3);
  // Three frames of four floats are 48 bytes, and 43 are left. At 16 bytes a frame that is two
  // whole frames; the wanted fourth sample of the third would start at byte 44, beyond the end.
  SoundTap::Buffer cut = buffer(four, 4);
  cut.bytes -= 5;  // two whole frames and most of a third
  const SoundTap::Buffer buffers[] = {cut};
  tap.capture(buffers, at(1));
  EXPECT_EQ(InputKitTests::lastFrames(*mono, 10), (std::vector<float>{3000, 3001}));
}

TEST_F(SoundTapCapture, StampsTheTimeTheSoundEnteredTheDevice) {
  struct Row {
    std::uint64_t hostTime;
    // Both times are unsigned nanoseconds, so 100 ms less 250 ms would wrap round to a huge time;
    // the stamp has to stop at zero.
    std::uint64_t latency;
    double expected;
  };
  const std::vector<Row> rows{
      {7'000'000'000, 0, 7.0},             // latency unknown: the raw time
      {7'000'000'000, 250'000'000, 6.75},  // less the latency
      {100'000'000, 250'000'000, 0.0},     // below the latency
      {250'000'000, 250'000'000, 0.0},
  };
  int revision = 0;
  for (const Row& row : rows) {
    // A new revision for each row makes a new key, so that the ring read below holds the one stamp
    // of its own row.
    const auto mono =
        engine->ring(StreamBase::InputKey{StreamBase::SourceID{"row"}, revision++},
                     SoundKit::AudioFormat(48000, 1, SoundKit::AudioFormat::Clock::device));
    SoundTap tap(mono, Channel{0, 0, 1}, std::nullopt, row.latency, deliveries);
    const std::vector<float> one = frames(1, 1);
    const SoundTap::Buffer buffers[] = {buffer(one, 1)};
    tap.capture(buffers, at(row.hostTime));
    const auto stamps = InputKitTests::stampsOf(*mono);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_DOUBLE_EQ(stamps[0].seconds, row.expected) << row.hostTime << " less " << row.latency;
  }
}

TEST_F(SoundTapCapture, CopiesALongCallbackInPiecesEachStampedAtItsOffset) {
  const auto mono = ring(1, 16000);
  SoundTap tap(mono, Channel{0, 0, 1}, std::nullopt, 0, deliveries);
  const std::vector<float> longer = frames(1, 20000);
  const SoundTap::Buffer buffers[] = {buffer(longer, 1)};
  tap.capture(buffers, at(2'000'000'000));
  EXPECT_EQ(deliveries.now(), 1);
  EXPECT_EQ(mono->store.written.now(), 20000);
  // Comparing the whole 20,000 frames shows that nothing is lost or repeated where one piece ends
  // and the next begins.
  const std::vector<float> kept = InputKitTests::lastFrames(*mono, 20000);
  EXPECT_EQ(kept, longer);
  const auto stamps = InputKitTests::stampsOf(*mono);
  // The ring may hold more stamps than the two looked at here, so the second piece is searched for
  // by its first frame and not by position.
  ASSERT_GE(stamps.size(), 2u);
  EXPECT_EQ(stamps.front(), (InputKitTests::Stamp{0, 2.0}));
  // The second piece begins 16,384 frames on, 1.024 s later at 16 kHz.
  const auto second = std::find_if(stamps.begin(), stamps.end(),
                                   [](const auto& stamp) { return stamp.frame == 16384; });
  ASSERT_NE(second, stamps.end());
  EXPECT_NEAR(second->seconds, 3.024, 1e-9);
}

TEST_F(SoundTapCapture, AllocatesNothingPerCallback) {
  const auto stereo = ring(2);
  SoundTap tap(stereo, Channel{0, 0, 4}, Channel{0, 1, 4}, 1000, deliveries);
  const std::vector<float> four = frames(4, 16384);
  const SoundTap::Buffer buffers[] = {buffer(four, 4)};
  tap.capture(buffers, at(1'000'000'000));  // the ring's first write sets nothing up either
  // Taken after the first capture and on the thread that calls capture, so the difference covers
  // just the ten calls below. Releases count as well as allocations, as freeing memory can also
  // hold up a sound callback.
  const auto before = TestSupport::ThreadAllocations::current();
  for (int i = 0; i < 10; ++i)
    tap.capture(buffers, at(1'000'000'000 + static_cast<std::uint64_t>(i)));
  const auto used = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(used.allocations, 0);
  EXPECT_EQ(used.releases, 0);
}

}  // namespace
