#include "Pellora/RecordingSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"

namespace Pellora::RecordingSound {
namespace {

using namespace RecordingMediaTests;

const std::string noSound =
    "This recording has no sound. Before your next service, check that the sound meter moves.";

// Sound of one tone that begins after `delaySeconds` of silence, quoted for the shell.
std::string delayedTone(double delaySeconds) {
  const std::string milliseconds = std::to_string(static_cast<int>(delaySeconds * 1000));
  return "'sine=sample_rate=48000,adelay=" + milliseconds + "|" + milliseconds + "'";
}

TEST(RecordingSound, FindsWhereTheSoundBeginsWithinTwoChunks) {
  TestSupport::TemporaryFolder folder;
  const struct {
    const char* name;
    std::string inputs;
    std::string options;
    double seconds;
  } cases[] = {
      {"late.mp4", testInputs(16, delayedTone(12.3)), recorderOptions, 12.3},
      {"at once.mp4", testInputs(3), recorderOptions, 0},
      // The tracks are mixed: the silent one does not hide the other's sound.
      {"two tracks.mp4",
       testInputs(8, "anullsrc=sample_rate=48000") + " -f lavfi -i " + delayedTone(5.0) + " -t 8",
       "-map 0 -map 1 -map 2 -c:v libx264 -preset ultrafast -c:a aac", 5.0},
  };
  for (const auto& each : cases) {
    const auto file = folder / each.name;
    makeMedia(file, each.inputs, each.options);
    const auto found = start(file);
    ASSERT_TRUE(found) << each.name;
    ASSERT_FALSE(found->isNever()) << each.name;
    EXPECT_NEAR(found->seconds(), each.seconds, 0.043) << each.name;
  }
  EXPECT_EQ(note(start(folder / "late.mp4")),
            "No sound until 0:12. The recording itself is silent before that.");
}

// The boxes directly inside bytes [from, to) of an MP4 file: offset, size and type of each.
struct SoundTestBox {
  std::size_t at;
  std::size_t size;
  std::string type;
};
std::vector<SoundTestBox> soundTestBoxes(const std::string& bytes, std::size_t from,
                                         std::size_t to) {
  std::vector<SoundTestBox> boxes;
  for (std::size_t at = from; at + 8 <= to;) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < 4; ++i)
      size = (size << 8) | static_cast<unsigned char>(bytes[at + i]);
    if (size < 8 || at + size > to) break;
    boxes.push_back({at, size, bytes.substr(at + 4, 4)});
    at += size;
  }
  return boxes;
}

// A copy of the recording whose middle movie fragment counts more samples in its first track
// run than any file holds. The fragments are indexed at the front, so the demuxer reads each one
// only when it gets there: it fails in the middle of the file, not when opening it.
void copyWithDamagedMiddleFragment(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  std::string bytes = fileBytes(from);
  std::vector<SoundTestBox> fragments;
  for (const auto& box : soundTestBoxes(bytes, 0, bytes.size())) {
    if (box.type == "moof") fragments.push_back(box);
  }
  ASSERT_GE(fragments.size(), 3u);
  const auto& middle = fragments[fragments.size() / 2];
  for (const auto& inner : soundTestBoxes(bytes, middle.at + 8, middle.at + middle.size)) {
    if (inner.type != "traf") continue;
    for (const auto& run : soundTestBoxes(bytes, inner.at + 8, inner.at + inner.size)) {
      if (run.type != "trun") continue;
      bytes.replace(run.at + 12, 4, "\xff\xff\xff\xf0");
      writeText(to, bytes);
      return;
    }
  }
  FAIL() << "no track run in the middle fragment";
}

// Sound that begins after 12.3 s of silence: read up to a file's damage in the middle (at about
// 8 s), it was not found, but that is no silent recording; one that plainly ends at 8 s is.
TEST(RecordingSound, IsNoneWhenTheFileCannotBeReadOnButNeverWhenItEndsSilent) {
  TestSupport::TemporaryFolder folder;
  const std::string indexedFragments =
      "-c:v libx264 -preset ultrafast -bf 0 -g 60 -c:a aac -ac 2 -ar 48000 "
      "-movflags +frag_keyframe+default_base_moof+global_sidx";
  makeMedia(folder / "whole.mp4", testInputs(16, delayedTone(12.3)), indexedFragments);
  copyWithDamagedMiddleFragment(folder / "whole.mp4", folder / "damaged.mp4");
  makeMedia(folder / "short.mp4", testInputs(8, delayedTone(12.3)), indexedFragments);

  const auto whole = start(folder / "whole.mp4");
  ASSERT_TRUE(whole && !whole->isNever());
  EXPECT_NEAR(whole->seconds(), 12.3, 0.043);
  EXPECT_EQ(start(folder / "damaged.mp4"), std::nullopt);
  EXPECT_EQ(note(start(folder / "damaged.mp4")), std::nullopt);
  EXPECT_EQ(start(folder / "short.mp4"), Start::never());
}

TEST(RecordingSound, IsNeverWithoutATrackOrWithSilenceThroughout) {
  TestSupport::TemporaryFolder folder;
  makeMedia(folder / "silent.mp4", testInputs(4, "anullsrc=sample_rate=48000"), recorderOptions);
  makeMedia(folder / "pictures.mp4", testInputs(2, ""), "-c:v libx264 -preset ultrafast -an");
  for (const char* name : {"silent.mp4", "pictures.mp4"}) {
    const auto found = start(folder / name);
    EXPECT_EQ(found, Start::never()) << name;
    EXPECT_EQ(note(found), noSound) << name;
  }
}

TEST(RecordingSound, IsNoneWhenTheSoundIsNotExamined) {
  TestSupport::TemporaryFolder folder;
  writeText(folder / "notes.mp4", "These are the notes for Sunday, not a recording.\n");
  makeFifo(folder / "pipe.mp4");
  makeMedia(folder / "silent.mp4", testInputs(2, "anullsrc=sample_rate=48000"), recorderOptions);
  // Its header cut short: it opens, but shows neither pictures nor sound.
  std::filesystem::copy_file(folder / "silent.mp4", folder / "cut.mp4");
  std::filesystem::resize_file(folder / "cut.mp4", 300);
  for (const char* name : {"missing.mp4", "notes.mp4", "pipe.mp4", "cut.mp4"}) {
    EXPECT_EQ(start(folder / name), std::nullopt) << name;
  }
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(start(folder / "silent.mp4", stop.get_token()), std::nullopt);
}

TEST(RecordingSound, NotesOnlyNoSoundOrTenSecondsOfSilence) {
  const struct {
    std::optional<Start> start;
    std::optional<std::string> note;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {Start::never(), noSound},
      {Start::at(0), std::nullopt},
      {Start::at(9.9), std::nullopt},
      {Start::at(10), "No sound until 0:10. The recording itself is silent before that."},
      {Start::at(3725), "No sound until 1:02:05. The recording itself is silent before that."},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(note(each.start), each.note) << (each.start ? each.start->seconds() : -1);
  }
  EXPECT_EQ(Start::at(-2), Start::at(0));
  EXPECT_EQ(Start::at(std::nan("")), Start::at(0));
  EXPECT_NE(Start::at(0), Start::never());
}

}  // namespace
}  // namespace Pellora::RecordingSound
