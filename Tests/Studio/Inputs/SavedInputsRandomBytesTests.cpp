#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../../../fuzz/Studio/SavedInputsCheck.h"
#include "Support/MutatedBytes.h"

namespace {

std::string seed(const std::string& name) {
  std::ifstream file(std::filesystem::path(TESSARY_SAVED_INPUTS_SEEDS) / name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A bounded stand-in for the fuzz target in the normal suite: random bytes, and the fuzz
// target's seeds with a few bytes changed, from a fixed seed.
TEST(SavedInputsRandomBytes, EveryPayloadIsReadSafely) {
  const std::vector<std::string> seeds = {seed("two_records.json"), seed("media.json"),
                                          seed("other_kinds.json")};
  for (const std::string& each : seeds) ASSERT_TRUE(Studio::SavedInputs::decode(each)) << each;
  std::mt19937 random(20261228);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    ASSERT_EQ(SavedInputsCheck::check(bytes), std::nullopt) << bytes;
    if (Studio::SavedInputs::decode(bytes)) ++read;
  }
  EXPECT_GT(read, 1000);
}

}  // namespace
