// The fuzz target's readers over random bytes and over mutations of its seeds, bounded and
// with a fixed seed, so that the normal suite runs them too.
#include <gtest/gtest.h>

#include <random>

#include "Support/MutatedBytes.h"
#include "UploadFilesInput.h"

namespace Pellora {
namespace {

TEST(UploadFilesRandom, NoInputCrashesAReader) {
  const auto seeds = TestSupport::seedsIn(TESSARY_UPLOAD_FILES_SEEDS);
  ASSERT_FALSE(seeds.empty());
  std::mt19937 random(20261228);
  for (int round = 0; round < 4000; ++round) {
    readUploadFiles(TestSupport::mutatedBytes(random, round, seeds));
  }
}

}  // namespace
}  // namespace Pellora
