#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../../fuzz/Studio/StudioRecordsCheck.h"
#include "Support/MutatedBytes.h"

namespace {

// A bounded stand-in for the fuzz target in the normal suite: random bytes, and the fuzz
// target's seeds with a few bytes changed, from a fixed seed.
TEST(StudioRecordsRandomBytes, EveryPayloadIsReadSafely) {
  const std::vector<std::string> seeds = TestSupport::seedsIn(TESSARY_STUDIO_RECORDS_SEEDS);
  ASSERT_FALSE(seeds.empty());
  for (const std::string& each : seeds) ASSERT_TRUE(Studio::SetupAnswers::read(each)) << each;
  std::mt19937 random(20261228);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    ASSERT_EQ(StudioRecordsCheck::check(bytes), std::nullopt) << bytes;
    if (Studio::SetupAnswers::read(bytes)) ++read;
  }
  EXPECT_GT(read, 1000);
}

}  // namespace
