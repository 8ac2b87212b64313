#include "OutputKit/Stream/Ladder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using OutputKit::Ladder;
using OutputKit::OutputSize;
using Reading = Ladder::Reading;
using Step = Ladder::Step;

const Reading clear{};
const Reading behind{.encoderBehind = true};
const Reading hot{.hot = true};

// A queue that keeps growing while nothing goes out: the bit rate falls to the floor.
class Jam {
 public:
  Reading next() { return Reading{.queuedBytes = queued_ += 1'000}; }

 private:
  std::int64_t queued_ = 50'000'000;
};

// Feeds the same reading `count` times and gives the last step.
Step feed(Ladder& ladder, const Reading& reading, int count) {
  Step step{ladder.size(), ladder.bitRate()};
  for (int n = 0; n < count; ++n) step = ladder.update(reading);
  return step;
}

// Feeds `count` clear readings and tells how many came before the size changed (count when it
// did not change).
int clearUntilChange(Ladder& ladder, int count) {
  const OutputSize before = ladder.size();
  for (int n = 0; n < count; ++n) {
    if (ladder.update(clear).size != before) return n;
  }
  return count;
}

// A ladder with a 2K ceiling that stepped down to 1080p on its first update, at 6,000,000.
Ladder steppedDownFrom2K() {
  Ladder ladder(OutputSize::p1440, true);
  EXPECT_EQ(ladder.update(behind), (Step{OutputSize::p1080, 6'000'000}));
  return ladder;
}

TEST(Ladder, NewLadderStandsAtItsCeilingAndItsFirstUpdateMayStepDown) {
  Ladder ladder(OutputSize::p1080, true);
  EXPECT_EQ(ladder.size(), OutputSize::p1080);
  EXPECT_EQ(ladder.bitRate(), 6'000'000);
  EXPECT_EQ(ladder.update(behind), (Step{OutputSize::p720, 3'000'000}));
  EXPECT_EQ(ladder.controller().floor(), 1'000'000);
  EXPECT_EQ(ladder.controller().ceiling(), 3'000'000);
}

TEST(Ladder, ScaleMultipliesTheRatesAndDropsFractions) {
  struct Row {
    double scale;
    OutputSize size;
    std::int64_t floor;
    std::int64_t ceiling;
  };
  const Row rows[] = {
      {1, OutputSize::p2160, 12'000'000, 24'000'000},
      {0.5, OutputSize::p1080, 1'500'000, 3'000'000},
      {1.5, OutputSize::p720, 1'500'000, 4'500'000},
      // 1,000,000 / 3 is 333,333.33…: the whole part is taken.
      {1.0 / 3, OutputSize::p720, 333'333, 1'000'000},
      {2.5 / 6, OutputSize::p1080, 1'250'000, 2'500'000},
  };
  for (const Row& row : rows) {
    const Ladder ladder(row.size, true, row.scale);
    EXPECT_EQ(ladder.controller().floor(), row.floor) << row.scale;
    EXPECT_EQ(ladder.controller().ceiling(), row.ceiling) << row.scale;
    EXPECT_EQ(ladder.bitRate(), row.ceiling) << row.scale;
  }
}

TEST(Ladder, DestinationThatKeepsItsSizeStillMovesItsBitRate) {
  Ladder ladder(OutputSize::p1440, false);
  EXPECT_EQ(feed(ladder, Reading{.encoderBehind = true, .hot = true}, 100).size, OutputSize::p1440);
  Jam jam;
  for (int n = 0; n < 40; ++n) EXPECT_EQ(ladder.update(jam.next()).size, OutputSize::p1440);
  EXPECT_EQ(ladder.bitRate(), 7'000'000);
}

TEST(Ladder, HeatStepsDownOnlyAbove1080pAndAlwaysStopsTheClimb) {
  const std::pair<OutputSize, OutputSize> rows[] = {{OutputSize::p720, OutputSize::p720},
                                                    {OutputSize::p1080, OutputSize::p1080},
                                                    {OutputSize::p1440, OutputSize::p1080},
                                                    {OutputSize::p2160, OutputSize::p1440}};
  for (const auto& [ceiling, after] : rows) {
    Ladder ladder(ceiling, true);
    EXPECT_EQ(ladder.update(hot).size, after) << ceiling.name();
  }

  Ladder ladder = steppedDownFrom2K();
  EXPECT_EQ(feed(ladder, hot, 200).size, OutputSize::p1080) << "hot at 1080p: no climb";
  EXPECT_EQ(clearUntilChange(ladder, 100), 59) << "cool again: the clear count starts afresh";
  EXPECT_EQ(ladder.size(), OutputSize::p1440);
}

TEST(Ladder, ElevenUpdatesAtTheFloorStepDownTenDoNot) {
  Ladder ladder(OutputSize::p1080, true);
  Jam jam;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(ladder.update(jam.next()), (Step{OutputSize::p1080, 3'000'000})) << n;
  }
  // From 1080p at its floor of 3,000,000 to 720p at 3,000,000.
  EXPECT_EQ(ladder.update(jam.next()), (Step{OutputSize::p720, 3'000'000}));

  // 2K at its floor of 7,000,000 goes to 1080p at 6,000,000.
  Ladder large(OutputSize::p1440, true);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(large.update(jam.next()).size, OutputSize::p1440);
  EXPECT_EQ(large.update(jam.next()), (Step{OutputSize::p1080, 6'000'000}));
}

TEST(Ladder, FloorStepsWaitThirtyUpdatesAfterTheLastStep) {
  Ladder ladder(OutputSize::p1440, true);
  EXPECT_EQ(ladder.update(behind).size, OutputSize::p1080);
  Jam jam;
  for (int n = 1; n <= 29; ++n) EXPECT_EQ(ladder.update(jam.next()).size, OutputSize::p1080) << n;
  EXPECT_EQ(ladder.update(jam.next()).size, OutputSize::p720) << "the 30th update may step";
}

TEST(Ladder, SixtyClearUpdatesAtTheRateCeilingClimbOneSize) {
  Ladder ladder = steppedDownFrom2K();
  for (int n = 1; n <= 59; ++n) {
    EXPECT_EQ(ladder.update(clear), (Step{OutputSize::p1080, 6'000'000})) << n;
  }
  // From 1080p at 6,000,000 to 2K at 7,000,000, both in the step that climbs.
  EXPECT_EQ(ladder.update(clear), (Step{OutputSize::p1440, 7'000'000}));

  for (const OutputSize ceiling : OutputSize::allCases) {
    Ladder top(ceiling, true);
    EXPECT_EQ(feed(top, clear, 500).size, ceiling) << "no climb above " << ceiling.name();
  }
}

TEST(Ladder, NoClimbWhileTheRateIsBelowTheCeiling) {
  Ladder ladder(OutputSize::p1080, true);
  ASSERT_EQ(ladder.update(behind).size, OutputSize::p720);
  Jam jam;
  feed(ladder, jam.next(), 3);  // backs off to 1,500,000, then to the floor of 1,000,000
  ASSERT_EQ(ladder.bitRate(), 1'000'000);
  // Climbing a tenth of 3,000,000 every 10 clear updates, the rate reaches the ceiling only at
  // the 70th, although the 60th completes the clear spell.
  EXPECT_EQ(clearUntilChange(ladder, 200), 69);
  EXPECT_EQ(ladder.size(), OutputSize::p1080);
  EXPECT_EQ(ladder.bitRate(), 3'000'000);
}

TEST(Ladder, FailedClimbDoublesTheClearSpellOnce) {
  Ladder ladder = steppedDownFrom2K();
  EXPECT_EQ(clearUntilChange(ladder, 100), 59);  // climbs to 2K
  feed(ladder, clear, 29);
  EXPECT_EQ(ladder.update(behind).size, OutputSize::p1080) << "the climb failed";
  feed(ladder, clear, 29);
  EXPECT_EQ(ladder.update(behind).size, OutputSize::p720) << "a second step down";
  EXPECT_EQ(clearUntilChange(ladder, 200), 119) << "120 clear updates, not 60 or 240";
  EXPECT_EQ(ladder.size(), OutputSize::p1080);

  // Steps down with no climb before them never double the spell.
  Ladder falling(OutputSize::p2160, true);
  falling.update(behind);
  feed(falling, clear, 29);
  EXPECT_EQ(falling.update(behind).size, OutputSize::p1080);
  EXPECT_EQ(clearUntilChange(falling, 200), 59);
}

TEST(Ladder, RefusalHoldsTheSizeFor299Updates) {
  for (const Reading& reading : {behind, clear}) {
    Ladder ladder = steppedDownFrom2K();
    EXPECT_EQ(clearUntilChange(ladder, 100), 59);
    ASSERT_EQ(ladder.size(), OutputSize::p1440);
    ladder.refused(OutputSize::p1080);
    EXPECT_EQ(ladder.size(), OutputSize::p1080);
    EXPECT_EQ(ladder.bitRate(), 6'000'000) << "7,000,000 pulled into 1080p's range";
    const Step held = feed(ladder, reading, 299);
    EXPECT_EQ(held.size, OutputSize::p1080) << reading.encoderBehind;
    const OutputSize after = reading.encoderBehind ? OutputSize::p720 : OutputSize::p1440;
    EXPECT_EQ(ladder.update(reading).size, after) << reading.encoderBehind;
  }
}

TEST(Ladder, AnyByteCountsKeepTheRateInItsRange) {
  const std::int64_t counts[] = {INT64_MIN, -5'000'000,    -1,       0, 1, 100'000,
                                 2'000'000, INT64_MAX / 8, INT64_MAX};
  for (const OutputSize ceiling : OutputSize::allCases) {
    for (const double scale : {0.25, 1.0, 4.0}) {
      Ladder ladder(ceiling, true, scale);
      std::uint64_t state = 99;
      for (int n = 0; n < 3'000; ++n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const Reading reading{.queuedBytes = counts[(state >> 33) % std::size(counts)],
                              .bytesSent = counts[(state >> 41) % std::size(counts)],
                              .encoderBehind = (state >> 60) == 0,
                              .hot = (state >> 59) == 1};
        const Step step = ladder.update(reading);
        ASSERT_LE(step.size, ceiling);
        ASSERT_GE(step.bitRate, ladder.controller().floor());
        ASSERT_LE(step.bitRate, ladder.controller().ceiling());
        ASSERT_EQ(step.size, ladder.size());
      }
    }
  }
}

}  // namespace
