// The recorder with the real part writer, into temporary folders: a run across size splits
// and a next service read back with ffprobe, and the faults of a real disk — a full tmpfs, a
// read-only mount, the folder removed while recording.
#include "OutputKit/Recorder/Recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Recorder/FaultSentences.h"
#include "OutputKit/Recorder/PartWriter.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Recorder/Repair.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Time/HostClock.h"
#include "RecordingChecks.h"
#include "ScratchMount.h"
#include "Support/PassThroughFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::Recorder;
using OutputKitTests::number;
using OutputKitTests::probe;
using OutputKitTests::stream;
using Phase = Recorder::Phase;

// Feeds the recorder made-up pictures and a tone, and judges it by its polled status and by the
// files it leaves. RecorderOnDisk supplies the settings and the program; feed gives each picture
// and sound block a time counted from start_, so a test can run through seconds of program faster
// than they would pass. The recorder works while the caller goes on, which is why eventually asks
// again every 5 ms, up to a limit on the steady clock. Tests that need a mount of their own are
// skipped where it cannot be made.
bool eventually(const std::function<bool()>& condition, int seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The name of a run's first part on an empty folder.
std::filesystem::path named(const std::string& run, Platform::Date date,
                            const std::filesystem::path& folder) {
  // Every name reads as free, so the plain name comes back without a number behind it, even when
  // the folder does hold such a file.
  return OutputKit::RecordingPlan::fileURL(run, 1, date, folder, std::nullopt,
                                           [](const std::filesystem::path&) { return false; });
}

class RecorderOnDisk : public ::testing::Test {
 protected:
  Recorder::Settings settings(const std::filesystem::path& folder) const {
    Recorder::Settings settings(folder, OutputKit::RecordingQuality::high,
                                OutputKit::SoundQuality::high);
    settings.reserved = 0;
    // Pictures come faster than real time: none may be dropped.
    settings.realTime = false;
    settings.canvas = StreamBase::CanvasSize(1280, 720);
    return settings;
  }

  // A few moving pictures, shared round and round as the program shares its pictures.
  const Platform::PixelBuffer::Ref& picture(int index) {
    // Made once, on first use, and then repeated: picture 17 is picture 2 again.
    if (pictures_.empty()) {
      for (int each = 0; each < 15; ++each) {
        pictures_.push_back(OutputKitTests::movingPicture(640, 360, each));
      }
    }
    return pictures_[static_cast<std::size_t>(index) % pictures_.size()];
  }

  // Pictures `from` to before `to` at 30 a second with the sound between them.
  void feed(Recorder& recorder, int from, int to) {
    for (int index = from; index < to; ++index) {
      recorder.video({picture(index), start_.advanced(index / 30.0)});
      // A picture lasts 1600 sound frames (48000 / 30), a block 480. The first block is the first
      // multiple of 480 at or after the picture's start: picture 1 starts at 1600, so it sends
      // 1920, 2400 and 2880, while picture 0 sends four from 0. Each block goes with the picture
      // it starts in, so calls to feed that follow on one another leave no gap and repeat nothing.
      for (std::int64_t first = (index * 1600 + 479) / 480 * 480; first < (index + 1) * 1600;
           first += 480) {
        recorder.audio(StreamBase::AudioBlock(OutputKitTests::tone(first),
                                              start_.advanced(static_cast<double>(first) / 48000)));
      }
    }
  }

  // Waits for the fault and then for idle, so that the last part is closed before its file is
  // read. Gives an empty string when no fault came in time.
  static std::string problemOf(Recorder& recorder) {
    EXPECT_TRUE(eventually([&] { return recorder.status().problem.has_value(); }));
    EXPECT_TRUE(eventually([&] { return recorder.status().phase == Phase::idle; }));
    return recorder.status().problem.value_or("");
  }

  TestSupport::TemporaryFolder temporary_;
  Platform::MediaTime start_ = Platform::HostClock::now();
  std::vector<Platform::PixelBuffer::Ref> pictures_;
};

TEST_F(RecorderOnDisk, ARunAcrossSizeSplitsAndANextServiceKeepsEveryPictureAndItsSound) {
  Recorder::Settings chosen = settings(temporary_ / "Recordings");
  // Small beside the bit rate, so that the limit is met within a run. Two runs alone would make
  // two parts; the third asked for below proves a split.
  chosen.partLimit = 1'000'000;
  chosen.videoBitRate = 8'000'000;
  Recorder recorder(chosen, nullptr);
  const Platform::Date began = Platform::Date::now();
  ASSERT_TRUE(recorder.start("Morning worship", 0, began).has_value());
  // A second at a time, as the program comes, so that the disk checks come back in between.
  const auto second = [&](int from) {
    feed(recorder, from, from + 30);
    // The recorded seconds start again with the next run, hence the remainder: after pictures 270
    // to 299 the wait is for 10 s, after 300 to 329 for 1 s. The tiny allowance is for rounding.
    ASSERT_TRUE(
        eventually([&] { return recorder.status().seconds >= (from % 300 + 30) / 30.0 - 1e-9; }));
  };
  for (int from = 0; from < 300; from += 30) second(from);
  const Platform::Date evening = began.advanced(10);
  // second has waited until picture 299 was recorded, so the new run begins with picture 300,
  // without a stop between the two.
  recorder.nextRun("Evening", evening, nullptr);
  for (int from = 300; from < 600; from += 30) second(from);
  recorder.stopAndWait(120);
  const Recorder::Status status = recorder.status();
  ASSERT_EQ(status.phase, Phase::idle);

  // Every part begun is there, named after its run.
  ASSERT_GE(status.parts.size(), 3u);
  EXPECT_EQ(status.parts.front(), named("Morning worship", began, chosen.folder));
  const std::regex pattern(
      R"((Morning worship|Evening) \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d( part \d+)?( \d+)?\.mp4)");
  int pictures = 0;
  bool sawEvening = false;
  for (const auto& part : status.parts) {
    SCOPED_TRACE(part.filename().string());
    const std::string name = part.filename().string();
    EXPECT_TRUE(std::regex_match(name, pattern));
    if (name.starts_with("Evening") && !sawEvening) {
      sawEvening = true;
      EXPECT_EQ(part, named("Evening", evening, chosen.folder));
    }
    ASSERT_TRUE(std::filesystem::exists(part));
    EXPECT_FALSE(std::filesystem::exists(OutputKit::Repair::marker(part)));
    const auto probed = probe(part, true);
    // Summed over the parts: 600 in all means that no picture was lost or written twice where one
    // part or run gave way to the next.
    pictures += OutputKitTests::packets(probed, "video");
    const auto video = stream(probed, "video");
    const auto sound = stream(probed, "audio");
    ASSERT_FALSE(video.is_null());
    ASSERT_FALSE(sound.is_null());
    // The sound may differ by one picture's length and a little more, as its frames do not end
    // where the pictures do.
    EXPECT_NEAR(number(sound["duration"]), number(video["duration"]), 1 / 30.0 + 0.025);
  }
  EXPECT_TRUE(sawEvening);
  EXPECT_EQ(pictures, 600);
  EXPECT_EQ(status.droppedPictures, 0);
  EXPECT_EQ(status.run, "Evening");
  EXPECT_NEAR(status.seconds, 10, 1e-9);
}

TEST_F(RecorderOnDisk, AFullVolumeStopsTheRecordingAndKeepsWhatWasWritten) {
  std::string reason;
  const auto small = OutputKitTests::ScratchMount::tmpfs(temporary_ / "Small", 32 << 20, reason);
  if (!small) GTEST_SKIP() << reason;
  Recorder::Settings chosen = settings(small->path() / "Recordings");
  chosen.reserved = 1 << 20;
  chosen.videoBitRate = 2'000'000;
  Recorder recorder(chosen, nullptr);
  ASSERT_TRUE(recorder.start("Morning worship", 1, Platform::Date::now()).has_value());
  feed(recorder, 0, 60);
  // Its first fragments are on the volume before something else fills it.
  ASSERT_TRUE(eventually([&] {
    const auto parts = recorder.status().parts;
    return !parts.empty() && OutputKit::RecordingPlan::size(parts.front()) > 100'000;
  }));
  {
    const auto free = OutputKit::RecordingPlan::freeBytes(small->path()).value_or(0);
    std::ofstream filler(small->path() / "filler", std::ios::binary);
    const std::string block(65536, 'x');
    // Stops with more than 200,000 and at most 265,536 bytes of the measured space left, which is
    // under the 1 MiB reserve, so the disk counts as full. The file closes at the end of this
    // block, so its bytes are on the volume before more pictures come.
    for (std::int64_t written = 0; written + 65536 < free - 200'000; written += 65536) {
      filler << block;
    }
  }
  for (int from = 60; from < 600 && !recorder.status().problem; from += 30) {
    feed(recorder, from, from + 30);
  }
  const std::string problem = problemOf(recorder);
  EXPECT_TRUE(problem.starts_with("The recording disk is full, so recording stopped at "))
      << problem;
  const auto first = recorder.status().parts.front();
  EXPECT_FALSE(stream(probe(first), "video").is_null());
}

TEST_F(RecorderOnDisk, AReadOnlyFolderTriesThreeNewPartsThenStops) {
  std::filesystem::create_directories(temporary_ / "Recordings");
  std::string reason;
  const auto mounted = OutputKitTests::ScratchMount::readOnly(temporary_ / "Recordings",
                                                              temporary_ / "Locked", reason);
  if (!mounted) GTEST_SKIP() << reason;

  // A folder that does not exist under the mount cannot be made.
  {
    Recorder recorder(settings(mounted->path() / "Sunday"), nullptr);
    EXPECT_EQ(recorder.start("Morning worship", 1, Platform::Date::now()).error().sentence,
              "The recording folder cannot be used. Choose another folder. (Read-only file "
              "system)");
  }

  // This folder exists, so start succeeds and the refusal comes when a part is to be made. Ten
  // pictures are enough for the four attempts; none succeeds, so the stop is at 0 seconds.
  Recorder recorder(settings(mounted->path()), nullptr);
  ASSERT_TRUE(recorder.start("Morning worship", 1, Platform::Date::now()).has_value());
  feed(recorder, 0, 10);
  const std::string problem = problemOf(recorder);
  EXPECT_EQ(problem, OutputKit::faultSentence(
                         OutputKit::RecordingFault::writeError, 0,
                         Platform::Failure{{},
                                           "The recording cannot be written in the folder " +
                                               mounted->path().string() + "."}));
  EXPECT_TRUE(recorder.status().parts.empty());
  EXPECT_TRUE(std::filesystem::is_empty(mounted->path()));
}

TEST_F(RecorderOnDisk, TheFolderRemovedWhileRecordingIsAnUnpluggedDisk) {
  Recorder recorder(settings(temporary_ / "Recordings"), nullptr);
  ASSERT_TRUE(recorder.start("Morning worship", 1, Platform::Date::now()).has_value());
  feed(recorder, 0, 60);
  ASSERT_TRUE(eventually([&] { return recorder.status().seconds >= 2; }));
  // On POSIX systems an open file can still be written after its name is gone, so the writes need
  // not fail; it is the missing folder that tells of the loss.
  std::filesystem::remove_all(temporary_ / "Recordings");
  for (int from = 60; from < 900 && !recorder.status().problem; from += 30) {
    feed(recorder, from, from + 30);
    std::this_thread::yield();
  }
  const std::string problem = problemOf(recorder);
  EXPECT_TRUE(problem.starts_with("The recording disk was unplugged, so recording stopped at 0:"))
      << problem;
}

TEST_F(RecorderOnDisk, ASlowDiskIsShownAndTheRecordingGoesOn) {
  Recorder::Settings chosen = settings(temporary_ / "Recordings");
  // Over the one second that marks a disk as slow, under the five after which it counts as no
  // longer responding.
  chosen.diskStall = 1.5;
  Recorder recorder(chosen, nullptr);
  ASSERT_TRUE(recorder.start("Morning worship", 1, Platform::Date::now()).has_value());
  feed(recorder, 0, 30);
  EXPECT_TRUE(eventually([&] { return recorder.status().slowDisk; }));
  // The recorder goes out of scope while still recording, so its destructor has to end the run.
  EXPECT_EQ(recorder.status().phase, Phase::recording);
}

TEST_F(RecorderOnDisk, OddAndTinyPicturesNeverBreakTheRecorder) {
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{641, 361}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Recorder recorder(settings(temporary_ / "Recordings"), nullptr);
    ASSERT_TRUE(recorder.start("Morning worship", 1, Platform::Date::now()).has_value());
    const auto odd =
        Platform::PixelBuffer::make(width, height, StreamBase::VideoFrame::pictureFormat);
    for (int index = 0; index < 10; ++index) {
      recorder.video({odd, start_.advanced(index / 30.0)});
    }
    recorder.stopAndWait(60);
    EXPECT_EQ(recorder.status().phase, Phase::idle);
  }
}

// The machine's file system, except that one name reads as free while something has it: as
// when another program takes the name between the recorder's look and its opening of the part.
class NameTakenAfterTheLook final : public TestSupport::PassThroughFileSystem {
 public:
  explicit NameTakenAfterTheLook(std::filesystem::path name) : name_(std::move(name)) {}
  // Only the look is falsified, and only for this exact path: opening goes to the real file
  // system, which finds the file there, and the same name with a number is answered truthfully.
  bool exists(const std::filesystem::path& path) override {
    return path != name_ && PassThroughFileSystem::exists(path);
  }

 private:
  const std::filesystem::path name_;
};

TEST_F(RecorderOnDisk, ARecordingNeverWritesOverAnotherOfTheSameName) {
  const std::filesystem::path folder = temporary_ / "Recordings";
  std::filesystem::create_directories(folder);
  const Platform::Date began = Platform::Date::now();
  // start below is given the same run and date, so this is the very name the recorder picks first.
  const std::filesystem::path other = named("Morning worship", began, folder);
  std::ofstream(other) << "another recording";
  // Declared before the recorder, which is handed a plain pointer to it, so that it is destroyed
  // after the recorder.
  NameTakenAfterTheLook files(other);
  Recorder::Environment environment;
  environment.files = &files;
  Recorder recorder(settings(folder), nullptr, std::move(environment));
  ASSERT_TRUE(recorder.start("Morning worship", 0, began).has_value());
  feed(recorder, 0, 30);
  recorder.stopAndWait(60);
  const Recorder::Status status = recorder.status();
  ASSERT_EQ(status.phase, Phase::idle);
  EXPECT_EQ(status.problem, std::nullopt);

  ASSERT_EQ(status.parts.size(), 1u);
  const std::filesystem::path next = other.parent_path() / (other.stem().string() + " 2.mp4");
  EXPECT_EQ(status.parts.front(), next);
  EXPECT_EQ(OutputKitTests::packets(probe(next, true), "video"), 30);
  EXPECT_EQ(Platform::readWholeFile(other).value_or("unreadable"), "another recording");
  // Nor may a marker be left beside the other file: it would stand for a part still to be
  // repaired.
  EXPECT_FALSE(std::filesystem::exists(OutputKit::Repair::marker(other)));
}

// A service lets its recorder go as soon as the recording has ended; the part an earlier crash
// left unfinished in the folder is still rewrapped into a clean file afterwards.
TEST_F(RecorderOnDisk, APartLeftUnfinishedIsRewrappedAfterTheIdleRecorderIsGone) {
  const std::filesystem::path folder = temporary_ / "Recordings";
  std::filesystem::create_directories(folder);
  const std::filesystem::path left = folder / "Sunday 2026-12-20 10.30.00.mp4";
  {
    auto writer =
        OutputKit::PartWriter::make(left, {640, 360}, start_, {1'000'000, 128'000, 1, false});
    ASSERT_TRUE(writer);
    OutputKitTests::appendProgram(**writer, start_, 0, 2, 640, 360);
    ASSERT_TRUE(OutputKitTests::finished(**writer));
    // The file itself is complete; the marker alone makes it look left behind by a crash.
    std::ofstream(OutputKit::Repair::marker(left)).flush();
  }
  {
    // The inner block destroys this recorder before the wait below, so the rewrapping must not
    // depend on the object still being there.
    Recorder recorder(settings(folder), nullptr);
    ASSERT_TRUE(recorder.start("Evening", 0, Platform::Date::now()).has_value());
    feed(recorder, 0, 30);
    recorder.stopAndWait(60);
    ASSERT_EQ(recorder.status().phase, Phase::idle);
  }
  EXPECT_TRUE(
      eventually([&] { return !std::filesystem::exists(OutputKit::Repair::marker(left)); }));
  // The working copy is gone too, and the two seconds of video are still there.
  EXPECT_FALSE(std::filesystem::exists(OutputKit::Repair::repairCopy(left)));
  EXPECT_NEAR(number(stream(probe(left), "video")["duration"]), 2, 0.1);
}

}  // namespace
