#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../../fuzz/Studio/StudioRecordsCheck.h"
#include "Support/MutatedBytes.h"

namespace {

bool readsAsARecord(const std::string& bytes) {
  return Studio::SetupAnswers::read(bytes) || Studio::SavedValue<Studio::SundayPlan>::json(bytes) ||
         Studio::UsualService::read(bytes);
}

// A bounded stand-in for the fuzz target in the normal suite: random bytes, and the fuzz
// target's seeds with a few bytes changed, from a fixed seed.
TEST(StudioRecordsRandomBytes, EveryPayloadIsReadSafely) {
  const std::vector<std::string> seeds = TestSupport::seedsIn(TESSARY_STUDIO_RECORDS_SEEDS);
  ASSERT_FALSE(seeds.empty());
  for (const std::string& each : seeds) ASSERT_TRUE(readsAsARecord(each)) << each;
  std::mt19937 random(20261228);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    ASSERT_EQ(StudioRecordsCheck::check(bytes), std::nullopt) << bytes;
    if (readsAsARecord(bytes)) ++read;
  }
  EXPECT_GT(read, 1000);
}

}  // namespace
