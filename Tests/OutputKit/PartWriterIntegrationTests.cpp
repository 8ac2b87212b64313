/*
 * Feeds generated pictures and sound to a PartWriter and judges the file it leaves, by probing it
 * or by reading it back with the platform's readers. A test makes a writer for a path in a
 * temporary folder, appends with times counted from the shared start, and waits for the writer to
 * finish before it looks inside the part. The marker beside the part runs through the tests: it is
 * there once a writer is made, goes when the part completes and stays when completion fails. Tests
 * that need a special mount skip where it cannot be had.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Recorder/PartWriter.h"
#include "OutputKit/Recorder/Repair.h"
#include "Platform/Container/PictureReader.h"
#include "Platform/Container/SoundReader.h"
#include "Platform/Files/FileError.h"
#include "Platform/Files/ReadFile.h"
#include "RecordingChecks.h"
#include "ScratchMount.h"
#include "Support/TemporaryFolder.h"

namespace OutputKitTests {
namespace {

using OutputKit::PartWriter;
namespace fs = std::filesystem;

constexpr int smallWidth = 320;
constexpr int smallHeight = 180;
// The last value is true only in the stalled-writer test, which expects pictures to be dropped.
// With false a test may append without pause: the 3 s part below counts all 90 of its pictures.
const PartWriter::Settings settings{2'000'000, 192'000, 1, false};
const Platform::MediaTime start = hostTime(0);

// Reports a refusal with its sentence but does not stop the test, so a caller must ASSERT the
// pointer before using it. Tests that expect a refusal call PartWriter::make themselves, as this
// would count it as a failure.
std::unique_ptr<PartWriter> makeWriter(const fs::path& part, PartWriter::Settings chosen = settings,
                                       PartWriter::Hooks hooks = {}, int width = smallWidth,
                                       int height = smallHeight) {
  auto writer = PartWriter::make(part, {width, height}, start, chosen, std::move(hooks));
  EXPECT_TRUE(writer) << (writer ? "" : writer.error().sentence);
  return writer ? std::move(*writer) : nullptr;
}

TEST(PartWriter, PlacesPicturesAndSoundByTheirTimes) {
  struct Case {
    const char* name;
    std::function<void(PartWriter&)> feed;
    int pictures;         // in the file
    std::int64_t frames;  // of sound in the file, less the encoder's priming before it
    // Counts blocks dropped whole: the 144 frames cut from a block that begins before the start
    // leave it at 0.
    int lateSound;
    double seconds;  // the file's length, less the priming
  };
  // No edit list tells readers to leave the priming out, so the file gives it its time: the
  // sound and the pictures begin after it.
  constexpr std::int64_t priming = 1024;
  const auto picturesTo = [](double to) {
    return
        [to](PartWriter& writer) { appendPictures(writer, start, 0, to, smallWidth, smallHeight); };
  };
  const std::vector<Case> cases = {
      {"a repeated picture time is ignored",
       [&](PartWriter& writer) {
         // Pictures 0 to 5, then 3 to 5 a second time, then 6 to 14: at 30 a second, 15 different
         // times in 0.5 s.
         appendProgram(writer, start, 0, 0.2, smallWidth, smallHeight);
         appendPictures(writer, start, 0.1, 0.2, smallWidth, smallHeight);
         appendProgram(writer, start, 0.2, 0.5, smallWidth, smallHeight);
       },
       15, 24'000, 0, 0.5},
      {"sound 3 ms before the start loses 144 frames",
       [&](PartWriter& writer) {
         picturesTo(0.5)(writer);
         // A block is 480 frames, or 10 ms. This one runs from -3 ms to 7 ms, so 0.003 * 48'000 =
         // 144 frames fall away and 336 stay. The next block starts at 7 ms, which leaves no gap
         // to fill.
         writer.append(tone(0), start.advanced(-0.003));
         for (int block = 0; block < 49; ++block) {
           writer.append(tone(block), start.advanced(0.007 + block * 0.01));
         }
       },
       15, 336 + 49 * 480, 0, 0.5},
      {"sound 6 ms late is dropped, 4 ms late is kept",
       [&](PartWriter& writer) {
         picturesTo(0.5)(writer);
         // This block ends at 10 ms, and lateness is counted from there, not from the start. The
         // block stamped 4 ms is therefore 6 ms late and dropped; the one stamped 6 ms is 4 ms
         // late and kept whole, which makes 2 * 480 = 960 frames.
         writer.append(tone(0), start);
         writer.append(tone(0), start.advanced(0.004));
         writer.append(tone(0), start.advanced(0.006));
       },
       15, 960, 1, 0.5},
      {"a gap of 2.5 s is filled with silence",
       [&](PartWriter& writer) {
         // The first block ends at 0.01 s and the second begins at 2.51 s, so 2.5 * 48'000 =
         // 120'000 frames of silence go between. The sound outlasts the 0.5 s of pictures, and the
         // picture track is expected to last 2.52 s with it.
         picturesTo(0.5)(writer);
         writer.append(tone(0), start);
         writer.append(tone(0), start.advanced(2.51));
       },
       15, 480 + 120'000 + 480, 0, 2.52},
      {"a set end ends the part there",
       [&](PartWriter& writer) {
         // 45 pictures are appended before the end is set and 1.2 * 30 = 36 remain, so the end
         // also holds for what was given earlier.
         picturesTo(1.5)(writer);
         appendSound(writer, start, 0, 0.5);
         writer.setEnd(start.advanced(1.2));
       },
       36, 24'000, 0, 1.2},
      {"without pictures the part ends with its sound",
       [&](PartWriter& writer) { appendSound(writer, start, 0, 0.7); }, 0, 33'600, 0, 0.7},
  };
  for (const Case& c : cases) {
    // A new folder for each case: the part's name is the same every time, and a writer refuses a
    // name already taken.
    TestSupport::TemporaryFolder folder;
    const fs::path part = folder / "Case 2026-12-20 10.30.00.mp4";
    auto writer = makeWriter(part);
    ASSERT_TRUE(writer) << c.name;
    c.feed(*writer);
    EXPECT_EQ(writer->lateSound(), c.lateSound) << c.name;
    ASSERT_TRUE(finished(*writer)) << c.name;
    const nlohmann::json probed = probe(part, true);
    EXPECT_EQ(packets(probed, "video"), c.pictures) << c.name;
    EXPECT_EQ(streamTicks(probed, "audio"), c.frames + priming) << c.name;
    // The part ends with its picture track, which lasts until the later of the picture and
    // sound ends; without pictures, with its sound.
    const char* const ending = c.pictures > 0 ? "video" : "audio";
    // The priming is 1024 / 48'000 = 0.0213 s, far more than the 1 ms allowed, so a file whose
    // times left it out would fail here.
    EXPECT_NEAR(number(stream(probed, ending)["duration"]), c.seconds + priming / 48000.0, 0.001)
        << c.name;
    // ffmpeg complains of a picture track without pictures, which only a part without pictures
    // has; the repair sets such parts aside.
    if (c.pictures > 0) {
      EXPECT_EQ(decodingErrors(part), "") << c.name;
    }
  }
}

// Read as players read a part, counting the sound's samples on from its first packet, the
// sound of a moment plays with the picture of that moment: the encoder's priming, which nothing
// in the file tells a reader to leave out, takes its own time before both.
TEST(PartWriter, ASoundOfAMomentIsReadAtThatMomentsPicture) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Moment 2026-12-20 10.30.00.mp4";
  auto writer = makeWriter(part);
  ASSERT_TRUE(writer);
  // A beep of 10 ms at 0.2 s, the time of picture 6, in silence.
  const std::vector<float> silence(960, 0.0f);
  // 480 frames of two interleaved channels. At 3000 Hz a period is 16 frames, so the third frame
  // already reaches 0.8 * sin(45 degrees) = 0.57, over the 0.4 that counts as heard below.
  std::vector<float> beep(960);
  for (std::size_t i = 0; i < 480; ++i) {
    beep[2 * i] = beep[2 * i + 1] =
        0.8f * static_cast<float>(std::sin(2 * M_PI * 3000 * static_cast<double>(i) / 48000));
  }
  for (int index = 0; index < 15; ++index) {
    writer->append(StreamBase::VideoFrame{movingPicture(smallWidth, smallHeight, index),
                                          start.advanced(index / 30.0)});
  }
  for (int block = 0; block < 50; ++block) {
    writer->append(block == 20 ? beep : silence, start.advanced(block * 0.01));
  }
  ASSERT_TRUE(finished(*writer));

  auto pictures = Platform::PictureReader::open(part, Platform::MediaTime::make(0, 1));
  ASSERT_TRUE(pictures);
  std::vector<double> pictureTimes;
  while (true) {
    // The outer result is false when reading fails, the inner one when no picture is left, so a
    // failure stops the test instead of passing for the end of the file.
    auto picture = (*pictures)->next();
    ASSERT_TRUE(picture);
    if (!*picture) break;
    pictureTimes.push_back((*picture)->time.seconds());
  }
  ASSERT_EQ(pictureTimes.size(), 15u);
  auto sound = Platform::SoundReader::open(part, Platform::MediaTime::make(0, 1));
  ASSERT_TRUE(sound);
  std::vector<float> samples(4800 * Platform::SoundReader::channels);
  std::optional<double> heard;
  // Goes on to the end of the sound even after the beep is found; `heard` keeps the first loud
  // frame because the inner loop no longer runs once it is set.
  while (const auto chunk = (*sound)->next(samples)) {
    for (std::int64_t frame = 0; frame < chunk->frames && !heard; ++frame) {
      if (std::abs(samples[static_cast<std::size_t>(frame * 2)]) > 0.4f) {
        heard = chunk->time.seconds() + static_cast<double>(frame) / 48000;
      }
    }
  }
  // Both times should be near 0.2 + 0.0213 s. The 2 ms allowed below is about a tenth of the
  // priming, so a shift of one track without the other fails.
  ASSERT_TRUE(heard);
  // Coding moves the beep's first loud sample by well under a millisecond.
  EXPECT_NEAR(*heard, pictureTimes[6], 0.002);
}

TEST(PartWriter, FinishedPartIsCleanHighProfileH264AndAac) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Morning worship 2026-12-20 10.30.00.mp4";
  auto writer = makeWriter(part, {4'000'000, 192'000, 1, false}, {}, 960, 540);
  ASSERT_TRUE(writer);
  EXPECT_TRUE(fs::exists(OutputKit::Repair::marker(part)));
  appendProgram(*writer, start, 0, 3, 960, 540);
  // Read before finishing, these tell what the writer has taken in; the probe below tells what
  // reached the file.
  EXPECT_EQ(writer->pictures(), 90);
  EXPECT_NEAR(writer->seconds(), 3.0, 1e-6);
  ASSERT_TRUE(finished(*writer));
  EXPECT_FALSE(fs::exists(OutputKit::Repair::marker(part)));

  const nlohmann::json probed = probe(part);
  const nlohmann::json video = stream(probed, "video");
  const nlohmann::json audio = stream(probed, "audio");
  ASSERT_FALSE(video.is_null());
  ASSERT_FALSE(audio.is_null());
  EXPECT_EQ(video["codec_name"], "h264");
  EXPECT_EQ(video["profile"], "High");
  EXPECT_EQ(video["width"], 960);
  EXPECT_EQ(video["height"], 540);
  EXPECT_EQ(video["color_primaries"], "bt709");
  EXPECT_EQ(video["color_transfer"], "bt709");
  EXPECT_EQ(video["color_space"], "bt709");
  EXPECT_EQ(video["color_range"], "tv");
  // A missing field reads as -1 and fails, where a default of 0 would pass unnoticed.
  EXPECT_EQ(video.value("has_b_frames", -1), 0);
  EXPECT_EQ(audio["codec_name"], "aac");
  EXPECT_EQ(audio["profile"], "LC");
  EXPECT_EQ(audio["sample_rate"], "48000");
  EXPECT_EQ(audio["channels"], 2);
  // The pictures begin after the sound's priming.
  EXPECT_NEAR(number(video["duration"]), 3.0 + 1024 / 48000.0, 1e-6);
  EXPECT_NEAR(number(audio["duration"]), number(video["duration"]), 1.0 / 30);
  EXPECT_EQ(wholeFragments(part), 3);
  // 144'000 + 1024 = 145'024 frames fill 141.6 packets, which rounds up to 142.
  EXPECT_EQ(packets(probe(part, true), "audio"), 142);  // 3 s and the priming in 1024 frames
  EXPECT_EQ(decodingErrors(part), "");
}

TEST(PartWriter, InRealTimeAStalledWriterDropsPicturesAndKeepsAllSound) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Stalled 2026-12-20 10.30.00.mp4";
  std::promise<void> stalled;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Lets the hook block once only: later calls return at once, so the queue can drain after the
  // release.
  bool first = true;
  PartWriter::Hooks hooks{[&] {
    if (!first) return;
    first = false;
    stalled.set_value();
    released.wait();
  }};
  auto writer = makeWriter(part, {2'000'000, 192'000, 1, true}, std::move(hooks));
  ASSERT_TRUE(writer);
  appendPictures(*writer, start, 0, 1.0 / 30, smallWidth, smallHeight);
  // Without this wait the first picture might still be in the queue when the others arrive, take
  // one of its places, and make the counts below depend on timing.
  stalled.get_future().wait();
  // The writer holds the first picture; 8 more fit in its queue and the other 11 are dropped.
  appendPictures(*writer, start, 1.0 / 30, 20.0 / 30, smallWidth, smallHeight);
  // All of this arrives while the writer is held, and its 2 * 48'000 = 96'000 frames must still
  // reach the file: the limit on waiting pictures does not apply to sound.
  appendSound(*writer, start, 0, 2);
  EXPECT_EQ(writer->pictures(), 1 + PartWriter::pictureRoom);
  EXPECT_EQ(writer->droppedPictures(), 11);
  // Has to come before finishing, since the writer cannot complete the part while its hook waits
  // for this.
  release.set_value();
  ASSERT_TRUE(finished(*writer));

  const nlohmann::json probed = probe(part, true);
  EXPECT_EQ(packets(probed, "video"), 9);
  EXPECT_EQ(streamTicks(probed, "audio"), 96'000 + 1024);  // and the priming
}

TEST(PartWriter, MayBeReleasedByItsOwnCompletion) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Released 2026-12-20 10.30.00.mp4";
  std::shared_ptr<PartWriter> writer = makeWriter(part);
  ASSERT_TRUE(writer);
  appendProgram(*writer, start, 0, 0.5, smallWidth, smallHeight);
  std::promise<bool> said;
  // The call goes through a plain pointer because `writer` is moved into the completion, which
  // then holds the last reference.
  PartWriter* finishing = writer.get();
  finishing->finish([&said, kept = std::move(writer)](bool completed) mutable {
    // Destroys the writer inside its own completion, before the promise is set, so the test cannot
    // pass until the destructor has returned.
    kept.reset();
    said.set_value(completed);
  });
  EXPECT_TRUE(said.get_future().get());
  EXPECT_FALSE(fs::exists(OutputKit::Repair::marker(part)));
}

TEST(PartWriter, MarkerStaysWhenTheFileCannotBeCompleted) {
  TestSupport::TemporaryFolder folder;
  std::string reason;
  auto small = ScratchMount::tmpfs(folder / "small", 256 * 1024, reason);
  if (!small) GTEST_SKIP() << reason;
  const fs::path part = small->path() / "Full 2026-12-20 10.30.00.mp4";
  // Declared after `small`, so the writer is destroyed before the mount it writes to.
  auto writer = makeWriter(part, {8'000'000, 192'000, 1, false}, {}, 960, 540);
  ASSERT_TRUE(writer);
  appendPictures(*writer, start, 0, 3, 960, 540);
  appendSound(*writer, start, 0, 3);
  EXPECT_FALSE(finished(*writer));
  ASSERT_TRUE(writer->failure());
  EXPECT_EQ(writer->failure()->code, std::errc::no_space_on_device);
  EXPECT_TRUE(fs::exists(OutputKit::Repair::marker(part)));
  // Once failed, the writer takes nothing more.
  const int written = writer->pictures();
  appendPictures(*writer, start, 3, 3.5, 960, 540);
  EXPECT_EQ(writer->pictures(), written);
}

TEST(PartWriter, ReadOnlyFolderFailsBeforeAnyFileExists) {
  TestSupport::TemporaryFolder folder;
  fs::create_directories(folder / "source");
  std::string reason;
  auto readOnly = ScratchMount::readOnly(folder / "source", folder / "read-only", reason);
  if (!readOnly) GTEST_SKIP() << reason;
  const fs::path part = readOnly->path() / "Denied 2026-12-20 10.30.00.mp4";
  // Called directly because a refusal is the expected result here.
  auto writer = PartWriter::make(part, {smallWidth, smallHeight}, start, settings);
  ASSERT_FALSE(writer);
  EXPECT_EQ(writer.error().code, Platform::FileError::fileWriteNoPermission);
  EXPECT_NE(writer.error().sentence.find(readOnly->path().string()), std::string::npos);
  EXPECT_TRUE(fs::is_empty(readOnly->path()));
}

TEST(PartWriter, NeverOpensOverAnythingOfThePartsNameNorOfItsMarkers) {
  TestSupport::TemporaryFolder folder;
  const auto readBack = [](const fs::path& file) {
    return Platform::readWholeFile(file).value_or("unreadable");
  };
  const fs::path recording = folder / "Recording 2026-12-20 10.30.00.mp4";
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // writer tries the name.
  std::ofstream(recording) << "another recording";
  const fs::path asFolder = folder / "Folder 2026-12-20 10.30.00.mp4";
  fs::create_directories(asFolder);
  const fs::path asFifo = folder / "Fifo 2026-12-20 10.30.00.mp4";
  // Opening a FIFO for writing normally blocks until a reader comes, so a writer that simply
  // opened the name could hang here.
  ASSERT_EQ(::mkfifo(asFifo.c_str(), 0644), 0);
  const fs::path asLink = folder / "Link 2026-12-20 10.30.00.mp4";
  // The link's target does not exist, so a check that follows links would call the name free. The
  // name itself must count as taken, and nothing may be created through it.
  fs::create_symlink(folder / "elsewhere.mp4", asLink);
  for (const fs::path& part : {recording, asFolder, asFifo, asLink}) {
    auto writer = PartWriter::make(part, {smallWidth, smallHeight}, start, settings);
    ASSERT_FALSE(writer) << part;
    EXPECT_EQ(writer.error().code, std::errc::file_exists) << part;
    // No marker is left to send the repair to what has the name.
    EXPECT_FALSE(fs::exists(OutputKit::Repair::marker(part))) << part;
  }
  EXPECT_EQ(readBack(recording), "another recording");
  EXPECT_FALSE(fs::exists(folder / "elsewhere.mp4"));

  // A marker of the name already there is another part's: neither it nor a file is touched.
  const fs::path marked = folder / "Marked 2026-12-20 10.30.00.mp4";
  std::ofstream(OutputKit::Repair::marker(marked)) << "kept";
  auto writer = PartWriter::make(marked, {smallWidth, smallHeight}, start, settings);
  ASSERT_FALSE(writer);
  EXPECT_EQ(writer.error().code, std::errc::file_exists);
  EXPECT_EQ(readBack(OutputKit::Repair::marker(marked)), "kept");
  EXPECT_FALSE(fs::exists(marked));
}

}  // namespace
}  // namespace OutputKitTests
