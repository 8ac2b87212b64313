/*
 * Feeds damaged service logs and recording names to the checks shared with the fuzz targets, where
 * an empty answer means that no rule was broken. Each round changes a seed or makes random bytes
 * from a generator with a fixed start. Both tests also count the inputs that still read as
 * something real, so that a run in which nearly everything is refused at once does not pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../../../fuzz/Studio/AfterChecks.h"
#include "Support/MutatedBytes.h"

namespace {

std::vector<std::string> seeds(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TESSARY_AFTER_SEEDS) / folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    found.push_back(text.str());
  }
  return found;
}

// Bounded stand-ins for the fuzz targets in the normal suite: random bytes, and the fuzz
// targets' seeds with a few bytes changed, from a fixed seed.
TEST(AfterRandomBytes, ServiceLogsAreReadSafely) {
  const std::vector<std::string> logs = seeds("service_logs");
  ASSERT_EQ(logs.size(), 3u);
  std::mt19937 random(20261228);
  int usable = 0;
  for (int round = 0; round < 5'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, logs);
    ASSERT_EQ(AfterChecks::serviceLog(bytes), std::nullopt) << bytes;
    if (Studio::ServiceHealth::summarise(AfterChecks::lines(bytes)).opened) ++usable;
  }
  // At least 1,001 of the 5,000 rounds, about one in five, must still give a log with its opening.
  EXPECT_GT(usable, 1000);
}

TEST(AfterRandomBytes, FileNamesAreReadSafely) {
  const std::vector<std::string> names = seeds("recording_names");
  ASSERT_EQ(names.size(), 3u);
  std::mt19937 random(20261228);
  int recordings = 0;
  for (int round = 0; round < 10'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, names);
    ASSERT_EQ(AfterChecks::fileName(bytes), std::nullopt) << bytes;
    if (Studio::RecordedServices::parse(bytes, "America/New_York")) ++recordings;
  }
  EXPECT_GT(recordings, 500);
}

}  // namespace
