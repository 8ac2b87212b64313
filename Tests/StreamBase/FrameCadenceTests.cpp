/*
 * Fixes the arithmetic between times and frame numbers for a cadence of so many frames per so many
 * seconds, counted from an epoch. frame() rounds a time down to the frame that contains it, and
 * time() rounds a frame's start up to a whole tick of the epoch's timescale. These opposite
 * roundings make the two agree: a frame's start belongs to that frame, and the tick before it to
 * the previous one. A positive rate is required both in code and in JSON.
 */
#include "StreamBase/FrameCadence.h"

#include <gtest/gtest.h>

#include "StreamBase/Latency.h"
#include "Support/Decoding.h"

namespace {

using Platform::MediaTime;
using StreamBase::FrameCadence;
using Kind = StreamBase::DecodingError::Kind;

// At a billion ticks a second, the values measured against this epoch read as nanoseconds.
const MediaTime nanosecondEpoch = MediaTime::make(0, 1'000'000'000);

TEST(FrameCadence, FrameIndicesChangeExactlyAtEachFrameStart) {
  struct Case {
    FrameCadence cadence;
    MediaTime time;
    MediaTime epoch;
    // Negative before the epoch: -1 ns already lies in frame -1. Rounding toward zero would put it
    // in frame 0 and make that frame twice as long as the others.
    std::int64_t frame;
  };
  const Case cases[] = {
      {FrameCadence::fps30, MediaTime::make(33'333'333, 1'000'000'000), nanosecondEpoch, 0},
      {FrameCadence::fps30, MediaTime::make(33'333'334, 1'000'000'000), nanosecondEpoch, 1},
      {FrameCadence::fps30, MediaTime::make(-1, 1'000'000'000), nanosecondEpoch, -1},
      {FrameCadence::fps30, MediaTime::make(-33'333'333, 1'000'000'000), nanosecondEpoch, -1},
      {FrameCadence::fps30, MediaTime::make(-33'333'334, 1'000'000'000), nanosecondEpoch, -2},
      {FrameCadence(100, 1), MediaTime::make(70'000'000, 1'000'000'000), nanosecondEpoch, 7},
      {FrameCadence(100, 1), MediaTime::make(69'999'999, 1'000'000'000), nanosecondEpoch, 6},
      // An epoch that is not at zero.
      {FrameCadence::fps30, MediaTime::make(5'033'333'334, 1'000'000'000),
       MediaTime::make(5'000'000'000, 1'000'000'000), 1},
      // A time between two ticks of the epoch's scale rounds down first: 2/3 s at timescale
      // 3 is 666 666 666.67 ns, which stays in frame 19 (frame 20 begins at 666 666 667).
      {FrameCadence::fps30, MediaTime::make(2, 3), nanosecondEpoch, 19},
      // A coarser epoch timescale: 1/2 s on a timescale of 1 is tick 0, frame 0.
      {FrameCadence::fps30, MediaTime::make(1, 2), MediaTime::make(0, 1), 0},
      // Slow cadences: one frame every 2 seconds.
      {FrameCadence(1, 2), MediaTime::make(3, 1), MediaTime::make(0, 1), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cadence.frame(c.time, c.epoch), c.frame) << c.time.value << "/" << c.time.timescale;
  }
}

TEST(FrameCadence, FrameStartsRoundUpToWholeTicks) {
  // Frame 1 begins at 33,333,333.33 ns and rounds up to 33,333,334. Frame -1 begins at
  // -33,333,333.33, where rounding up goes toward zero and gives -33,333,333.
  EXPECT_EQ(FrameCadence::fps30.time(1, nanosecondEpoch).value, 33'333'334);
  EXPECT_EQ(FrameCadence::fps30.time(-1, nanosecondEpoch).value, -33'333'333);
  EXPECT_EQ(FrameCadence::fps30.time(30, nanosecondEpoch).value, 1'000'000'000);
  for (std::int64_t n : {0, 1, 7, 99, 1000}) {
    EXPECT_EQ(FrameCadence(100, 1).time(n, nanosecondEpoch).value, n * 10'000'000);
  }
  const MediaTime epoch = MediaTime::make(123'456'789, 1'000'000'000);
  const MediaTime start = FrameCadence::fps30.time(2, epoch);
  // Two frames last 66,666,666.67 ns, rounded up to 66,666,667 and added to the epoch's ticks.
  EXPECT_EQ(start.value, 123'456'789 + 66'666'667);
  EXPECT_EQ(start.timescale, epoch.timescale);
}

TEST(FrameCadence, FrameOfAFrameStartIsThatFrame) {
  // The uneven rates put frame starts between ticks: at 7 frames in 3 seconds, frame 1 begins
  // after 428,571,428.57 ns.
  const FrameCadence cadences[] = {FrameCadence::fps30, FrameCadence(100, 1),
                                   FrameCadence(30000, 1001), FrameCadence(7, 3)};
  const MediaTime epochs[] = {nanosecondEpoch, MediaTime::make(987'654'321, 1'000'000'000),
                              MediaTime::make(-5, 90'000)};
  for (const FrameCadence& cadence : cadences) {
    for (const MediaTime& epoch : epochs) {
      for (std::int64_t n = -200; n <= 200; ++n) {
        const MediaTime start = cadence.time(n, epoch);
        ASSERT_EQ(cadence.frame(start, epoch), n);
        // One tick back reaches the previous frame and no further, since the shortest frame here
        // still lasts 900 ticks, at 100 frames and 90,000 ticks a second.
        ASSERT_EQ(cadence.frame(MediaTime::make(start.value - 1, start.timescale), epoch), n - 1);
      }
    }
  }
}

TEST(FrameCadence, IntervalsAndEquality) {
  EXPECT_DOUBLE_EQ(FrameCadence::fps30.interval(), 1.0 / 30.0);
  EXPECT_DOUBLE_EQ(FrameCadence(100, 1).interval(), 0.01);
  // Equality compares the two numbers as given and does not reduce them, so 30/1 and 60/2 differ
  // although their intervals are the same.
  EXPECT_NE(FrameCadence(30, 1), FrameCadence(60, 2));
  EXPECT_DOUBLE_EQ(FrameCadence(30, 1).interval(), FrameCadence(60, 2).interval());
  EXPECT_EQ(StreamBase::Latency::picture, 0.1);
  EXPECT_EQ(StreamBase::Latency::sound, 0.2);
  EXPECT_EQ(StreamBase::Latency::holdLastFrame, 3.0);
}

TEST(FrameCadenceDeathTest, NeedsAPositiveRate) {
  // In code a bad rate ends the process. The same sentence comes back as a decoding error when the
  // rate is read from JSON, as the next test shows.
  EXPECT_DEATH(FrameCadence(0, 1), "a cadence needs a positive rate");
  EXPECT_DEATH(FrameCadence(30, -1), "a cadence needs a positive rate");
}

TEST(FrameCadence, ReadsAndRefusesJson) {
  EXPECT_EQ(StreamBase::decodeJson<FrameCadence>(R"({"per": 1, "frames": 30})"),
            FrameCadence::fps30);
  EXPECT_EQ(StreamBase::encodeJsonText(FrameCadence::fps30), R"({"frames":30,"per":1})");
  EXPECT_EQ(TestSupport::roundTripped(FrameCadence(30000, 1001)), FrameCadence(30000, 1001));
  EXPECT_TRUE(TestSupport::refusesToDecode<FrameCadence>(
      R"({"frames": 0, "per": 1})", Kind::dataCorrupted, "a cadence needs a positive rate"));
  EXPECT_TRUE(TestSupport::refusesToDecode<FrameCadence>(
      R"({"frames": 30, "per": -2})", Kind::dataCorrupted, "a cadence needs a positive rate"));
  EXPECT_TRUE(TestSupport::refusesToDecode<FrameCadence>(R"({"frames": 30})", Kind::keyNotFound));
  // One more than the largest Int32, 2147483647, so the number is refused and not wrapped to a
  // negative one.
  EXPECT_TRUE(TestSupport::refusesToDecode<FrameCadence>(R"({"frames": 2147483648, "per": 1})",
                                                         Kind::dataCorrupted,
                                                         "Parsed JSON number <2147483648> does not "
                                                         "fit in Int32."));
  EXPECT_TRUE(TestSupport::refusesToDecode<FrameCadence>(R"({"frames": "30", "per": 1})",
                                                         Kind::typeMismatch));
}

}  // namespace
