#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MediaReadersInput.h"
#include "Pellora/Trimmer.h"
#include "RecordingFixtures.h"
#include "Support/MutatedBytes.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using namespace RecordingMediaTests;

// Damaged recordings, from a fixed seed, as files and in memory: the length is none or a positive
// finite number, the picture none or no wider than asked, the first sound none, never or a time,
// and the cut gives a file or a failure, never a crash, a hang or a failure reported as a cut.
TEST(MediaReadersOnDamagedRecordings, GiveAnAnswerOrAFailure) {
  TestSupport::TemporaryFolder folder;
  const auto recording = folder / "part.mp4";
  makeMedia(recording, testInputs(1), recorderOptions);
  const std::string whole = fileBytes(recording);
  const std::vector<std::string> seeds = {whole, whole.substr(0, whole.size() / 2),
                                          whole.substr(0, 4096)};
  std::mt19937 random(20261228);
  const auto damaged = folder / "damaged.mp4";
  const auto cut = folder / "cut.mp4";
  for (int round = 0; round < 150; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    writeText(damaged, bytes);
    readRecording(damaged);
    readRecording(Platform::MediaSource::inMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    TrimRange range(1);
    const auto result = Trimmer::copy(damaged, range, cut);
    if (result) {
      EXPECT_EQ(result->byteSize, std::filesystem::file_size(cut)) << round;
      EXPECT_GT(result->duration, 0) << round;
    } else {
      EXPECT_FALSE(BrevaneWeb::isCancellation(result.error())) << round;
    }
    std::filesystem::remove(cut);
  }
}

}  // namespace
}  // namespace Pellora
