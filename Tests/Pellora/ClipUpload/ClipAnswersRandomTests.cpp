// The fuzz target's readers over random bytes and over mutations of its seeds, bounded and
// with a fixed seed, so that the normal suite runs them too.
#include <gtest/gtest.h>

#include <random>

#include "ClipAnswersInput.h"
#include "Support/MutatedBytes.h"

namespace Pellora {
namespace {

TEST(ClipAnswersRandom, NoInputCrashesAReader) {
  const auto seeds = TestSupport::seedsIn(TESSARY_CLIP_ANSWERS_SEEDS);
  ASSERT_FALSE(seeds.empty());
  std::mt19937 random(20261228);
  for (int round = 0; round < 4000; ++round) {
    readClipAnswers(TestSupport::mutatedBytes(random, round, seeds));
  }
}

}  // namespace
}  // namespace Pellora
