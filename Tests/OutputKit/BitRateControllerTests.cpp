#include "OutputKit/Stream/BitRateController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using OutputKit::BitRateController;

struct Update {
  std::int64_t queuedBytes;
  std::int64_t bytesSent;
  std::int64_t expected;  // the bit rate after the update
};

void play(BitRateController& controller, const std::vector<Update>& updates) {
  for (std::size_t n = 0; n < updates.size(); ++n) {
    const Update& update = updates[n];
    EXPECT_EQ(controller.update(update.queuedBytes, update.bytesSent), update.expected)
        << "update " << n + 1;
    EXPECT_EQ(controller.bitRate(), update.expected);
  }
}

// Bytes that hold about `seconds` of stream at 6,000,000 bits a second and the sound.
constexpr std::int64_t about6M(double seconds) {
  return static_cast<std::int64_t>(seconds * 6'128'000 / 8);
}

TEST(BitRateController, LongGrowingQueueBacksOffToWhatWentOutThenWaits) {
  BitRateController controller(3'000'000, 6'000'000, 6'000'000);
  // 85 % of 4,000,000 bits less the sound is 3,272,000: below three quarters, above half.
  play(controller, {{1'000'000, 500'000, 3'272'000}});
  EXPECT_EQ(controller.waitSeconds(), 2);
  // The next update may not back off however long the queue; the one after may.
  play(controller, {{5'000'000, 0, 3'272'000}, {9'000'000, 0, 3'000'000}});
  EXPECT_EQ(controller.waitSeconds(), 2);
}

TEST(BitRateController, BackOffIsHeldBetweenAQuarterAndAHalfAndAboveTheFloor) {
  struct Row {
    const char* what;
    std::int64_t floor;
    std::int64_t bytesSent;
    std::vector<std::int64_t> rates;  // after each update of a growing queue
  };
  const Row rows[] = {
      // Nothing went out: halves every second update and stops at the floor.
      {"nothing sent",
       1'000'000,
       0,
       {3'000'000, 3'000'000, 1'500'000, 1'500'000, 1'000'000, 1'000'000, 1'000'000}},
      {"nothing sent, high floor", 3'000'000, 0, {3'000'000, 3'000'000, 3'000'000}},
      // Plenty went out: never more than three quarters (integer arithmetic).
      {"all sent", 1'000'000, 10'000'000, {4'500'000, 4'500'000, 3'375'000, 3'375'000, 2'531'250}},
      {"negative sent", 1'000'000, -1'000'000, {3'000'000}},
      {"huge sent", 1'000'000, INT64_MAX, {4'500'000}},
      {"lowest sent", 1'000'000, INT64_MIN, {3'000'000}},
  };
  for (const Row& row : rows) {
    BitRateController controller(row.floor, 6'000'000, 6'000'000);
    for (std::size_t n = 0; n < row.rates.size(); ++n) {
      const auto queued = static_cast<std::int64_t>(10'000'000 + n);
      EXPECT_EQ(controller.update(queued, row.bytesSent), row.rates[n])
          << row.what << ", update " << n + 1;
    }
  }
}

TEST(BitRateController, ShrinkingQueueNeverBacksOff) {
  BitRateController controller(1'000'000, 6'000'000, 6'000'000);
  play(controller, {{9'000'000, 0, 3'000'000}});
  for (std::int64_t queued = 8'000'000; queued > 4'000'000; queued -= 100'000) {
    EXPECT_EQ(controller.update(queued, 0), 3'000'000) << queued;
  }
  // The same queue again counts as not shrinking.
  play(controller, {{4'100'000, 0, 1'500'000}});
}

TEST(BitRateController, TenClearUpdatesClimbByATenthOfTheCeiling) {
  BitRateController controller(1'000'000, 6'000'000, 3'000'000);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(controller.update(0, 0), 3'000'000) << n;
  play(controller, {{0, 0, 3'600'000}});
  EXPECT_EQ(controller.clearSeconds(), 0);

  // One middling update (a fifth of a second waiting) restarts the count; so does a long one
  // (which also backs off).
  for (const std::int64_t interrupting : {about6M(0.2), about6M(2)}) {
    BitRateController counting(1'000'000, 6'000'000, 5'600'000);
    for (int n = 1; n <= 9; ++n) counting.update(0, 0);
    counting.update(interrupting, 0);
    const std::int64_t before = counting.bitRate();
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(counting.update(0, 0), before) << n;
    EXPECT_EQ(counting.update(0, 0), std::min<std::int64_t>(before + 600'000, 6'000'000));
  }
  // The climb stops at the ceiling.
  BitRateController nearTop(1'000'000, 6'000'000, 5'600'000);
  for (int n = 1; n <= 10; ++n) nearTop.update(0, 0);
  EXPECT_EQ(nearTop.bitRate(), 6'000'000);
}

TEST(BitRateController, HalfASecondIsNotLongAndATenthIsNotClear) {
  // At 6,000,000 + 128,000 bits a second 383,000 bytes are exactly 0.5 s, 76,600 exactly 0.1 s.
  BitRateController half(1'000'000, 6'000'000, 6'000'000);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(half.update(383'000, 0), 6'000'000) << n;
  EXPECT_EQ(half.update(383'001, 0), 3'000'000) << "just over half a second backs off";

  BitRateController tenth(1'000'000, 12'000'000, 6'000'000);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(tenth.update(76'600, 0), 6'000'000) << n;
  for (int n = 1; n <= 9; ++n) tenth.update(76'599, 0);
  EXPECT_EQ(tenth.update(76'599, 0), 7'200'000) << "just under a tenth is clear";
}

TEST(BitRateController, KeepsItsRangeWhateverTheCounts) {
  const std::int64_t counts[] = {INT64_MIN,  -1'000'000,    -1,       0, 1, 76'600, 383'000,
                                 10'000'000, INT64_MAX / 8, INT64_MAX};
  BitRateController controller(3'000'000, 6'000'000, 6'000'000);
  std::uint64_t state = 12345;
  for (int n = 0; n < 5'000; ++n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const std::int64_t queued = counts[(state >> 33) % std::size(counts)];
    const std::int64_t sent = counts[(state >> 45) % std::size(counts)];
    const std::int64_t rate = controller.update(queued, sent);
    ASSERT_GE(rate, 3'000'000) << n;
    ASSERT_LE(rate, 6'000'000) << n;
  }
  // A controller whose ceiling is near the top of the integers still climbs without overflow.
  BitRateController top(0, INT64_MAX, INT64_MAX - 1);
  for (int n = 1; n <= 10; ++n) top.update(0, 0);
  EXPECT_EQ(top.bitRate(), INT64_MAX);
}

}  // namespace
