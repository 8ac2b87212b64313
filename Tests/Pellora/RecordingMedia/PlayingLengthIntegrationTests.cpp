/*
 * Holds playingLength to the duration ffprobe reports for recordings that ffmpeg makes, to within
 * a millisecond. Paths that hold no recording, and a call already asked to stop, must give none,
 * while a truncated recording may give none or a plausible length. Each test works in its own
 * temporary folder, so none depends on another's files.
 */
#include "Pellora/PlayingLength.h"

#include <gtest/gtest.h>

#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using namespace RecordingMediaTests;

TEST(PlayingLength, IsWhatFfprobeReadsForEveryKindOfRecording) {
  TestSupport::TemporaryFolder folder;
  const struct {
    const char* name;
    std::string inputs;
    std::string options;
  } cases[] = {
      {"part.mp4", testInputs(6), recorderOptions},
      {"reordered.mp4", testInputs(5), "-c:v libx264 -preset ultrafast -bf 3 -c:a aac"},
      {"pictures.mp4", testInputs(4, ""), "-c:v libx264 -preset ultrafast -an"},
      {"two sounds.mp4", testInputs(3) + " -f lavfi -i anullsrc=sample_rate=48000 -t 3",
       "-map 0 -map 1 -map 2 -c:v libx264 -preset ultrafast -c:a aac"},
  };
  for (const auto& each : cases) {
    const auto file = folder / each.name;
    makeMedia(file, each.inputs, each.options);
    const auto seconds = playingLength(file);
    ASSERT_TRUE(seconds) << each.name;
    EXPECT_NEAR(*seconds, formatNumber(file, "duration"), 1e-3) << each.name;
  }
}

TEST(PlayingLength, IsNoneForWhatIsNoRecording) {
  TestSupport::TemporaryFolder folder;
  writeText(folder / "notes.mp4", "These are the notes for Sunday, not a recording.\n");
  writeText(folder / "empty.mp4", "");
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
  // instead of failing it.
  makeFifo(folder / "pipe.mp4");
  std::filesystem::create_directory(folder / "folder.mp4");
  for (const char* name : {"missing.mp4", "notes.mp4", "empty.mp4", "pipe.mp4", "folder.mp4"}) {
    EXPECT_EQ(playingLength(folder / name), std::nullopt) << name;
  }
}

TEST(PlayingLength, OfARecordingCutOffIsPositiveAndNoLongerThanTheWhole) {
  TestSupport::TemporaryFolder folder;
  const auto whole = folder / "part.mp4";
  makeMedia(whole, testInputs(8), recorderOptions);
  const auto size = std::filesystem::file_size(whole);
  for (const double share : {0.001, 0.05, 0.3, 0.6, 0.95}) {
    const auto part = folder / "cut-off.mp4";
    truncatedCopy(whole, part, static_cast<std::uintmax_t>(size * share));
    // None is accepted here, since a small share may end before anything playable; only a length
    // that is given gets checked.
    if (const auto seconds = playingLength(part)) {
      EXPECT_GT(*seconds, 0) << share;
      EXPECT_LE(*seconds, 8.1) << share;
    }
  }
}

TEST(PlayingLength, IsNoneOnceCancelled) {
  TestSupport::TemporaryFolder folder;
  const auto file = folder / "part.mp4";
  makeMedia(file, testInputs(2), recorderOptions);
  std::stop_source stop;
  // The stop comes before the call and the file is a whole recording, so none can only be due to
  // the token.
  stop.request_stop();
  EXPECT_EQ(playingLength(file, stop.get_token()), std::nullopt);
}

}  // namespace
}  // namespace Pellora
