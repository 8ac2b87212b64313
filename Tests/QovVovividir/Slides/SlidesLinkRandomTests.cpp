// The fuzz target's check of a pasted presentation link over random bytes and over its seeds
// with bytes changed, bounded and with a fixed seed, so that the normal suite runs it too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SlidesLinkInput.h"
#include "Support/MutatedBytes.h"

namespace QovVovividir {
namespace {

TEST(SlidesLinkRandom, NoInputCrashesTheReaderOrGivesABadId) {
  const std::vector<std::string> seeds = TestSupport::seedsIn(TESSARY_SLIDES_LINK_SEEDS);
  ASSERT_GE(seeds.size(), 5u);
  std::mt19937 random(20261230);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    if (readSlidesLink(TestSupport::mutatedBytes(random, round, seeds))) ++read;
  }
  EXPECT_GT(read, 500) << "the inputs reach the id, not only the address parser";
}

}  // namespace
}  // namespace QovVovividir
