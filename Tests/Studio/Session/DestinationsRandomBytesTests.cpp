#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "Studio/Session/Destinations.h"
#include "Support/MutatedBytes.h"

namespace {

namespace Destinations = Studio::Destinations;

// The reader of stored lists over random bytes and over the fuzz target's seeds with random
// bytes changed (what the fuzz target drives, for a fixed while): never a throw; a list read
// holds each id once and reads back the same after being written.
TEST(DestinationsDecoding, ReadsAnyBytesSafely) {
  const std::vector<std::string> given = TestSupport::seedsIn(TESSARY_DESTINATION_SEEDS);
  ASSERT_GE(given.size(), 3u);
  std::mt19937 random(20261228);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, given);
    const auto list = Destinations::decode(bytes);
    if (!list) continue;
    ++read;
    std::set<std::string> ids;
    for (const auto& destination : list->destinations) {
      ASSERT_TRUE(ids.insert(destination.id).second) << bytes;
    }
    const auto again = Destinations::decode(Destinations::encode(list->destinations));
    ASSERT_TRUE(again) << bytes;
    ASSERT_EQ(again->destinations, list->destinations) << bytes;
  }
  EXPECT_GT(read, 1000);
}

}  // namespace
