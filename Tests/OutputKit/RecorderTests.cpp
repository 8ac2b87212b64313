// The recorder on scripted parts and a manual host clock: starting, the intake's backlog,
// parts and their splits, and the sound at a part's end.
#include "OutputKit/Recorder/Recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "RecorderFixture.h"

namespace {

using OutputKit::Recorder;
using OutputKit::RecordingPlan;
using OutputKitTests::eventually;
using OutputKitTests::PartCalls;
using Phase = Recorder::Phase;

// The file name of a part on an empty folder.
std::filesystem::path named(const std::string& run, int part, Platform::Date date,
                            const std::filesystem::path& folder) {
  // The predicate answers false for every path, so the expected name does not depend on files
  // already on the disk.
  return RecordingPlan::fileURL(run, part, date, folder, std::nullopt,
                                [](const std::filesystem::path&) { return false; });
}

constexpr const char* roomSentence =
    "This disk has room for less than a minute of recording. Free some space or choose another "
    "folder.";

// Adds nothing to the fixture; its own type gives these tests a suite name of their own.
class RecorderStart : public OutputKitTests::RecorderTest {};

TEST_F(RecorderStart, RefusesWhileRecordingAndWhileTheLastRecordingIsSaved) {
  make(settings());
  start();
  EXPECT_EQ(recorder_->start("Evening", 1, day()).error().sentence, "Already recording.");

  // Holding the finishes keeps the recorder in `finishing` until they are released. Otherwise the
  // save could end before the second start is tried, and that start would succeed.
  parts_.holdFinishes();
  feed(0, 1);
  written(1);
  recorder_->stop();
  becomes(Phase::finishing);
  EXPECT_EQ(recorder_->start("Evening", 1, day()).error().sentence,
            "The last recording is still being saved. Try again in a moment.");
  parts_.releaseFinishes();
  becomes(Phase::idle);
  EXPECT_TRUE(recorder_->start("Evening", 1, day()).has_value());
}

TEST_F(RecorderStart, RefusesAFolderItCannotMakeOrADiskWithoutAMinuteOfRoom) {
  // An output file stream does not create missing folders, so the temporary folder has to exist
  // before the file is written into it.
  std::filesystem::create_directories(temporary_.path());
  std::ofstream(temporary_ / "a file") << "not a folder";
  struct Case {
    std::string name;
    std::filesystem::path folder;
    std::optional<std::int64_t> reserved;
    std::int64_t free;  // below 0: cannot be read
    std::string sentence;
  };
  // 60 * 2,024,000 is 121,440,000 bytes. The last case leaves 121,439,999 above the reserve, one
  // byte short of the minute, so it must be refused.
  const std::int64_t minute = 60 * 2'024'000;  // bytes of a minute at the high presets
  const Case cases[] = {
      {"a file", temporary_ / "a file", 0, 1'000'000'000'000,
       "The recording folder cannot be used. Choose another folder. (Not a directory)"},
      {"under a file", temporary_ / "a file" / "Recordings", 0, 1'000'000'000'000,
       "The recording folder cannot be used. Choose another folder. (Not a directory)"},
      {"unreadable free space", folder(), 0, -1, roomSentence},
      {"reserve leaves less than a minute", folder(), 1'000'000'000, 1'000'000'000 + minute - 1,
       roomSentence},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Recorder::Settings chosen = settings();
    chosen.folder = each.folder;
    chosen.reserved = each.reserved;
    free_ = each.free;
    make(chosen);
    const auto refused = recorder_->start("Morning worship", 1, day());
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().sentence, each.sentence);
    // Nothing changed: idle, the gate shut, no part and no record.
    EXPECT_EQ(recorder_->status(), Recorder::Status());
    // Forty pictures are more than the 30 an open intake would hold, so a gate left open would
    // show in the status, at the latest as dropped pictures.
    feed(0, 40);
    recorder_->audio(StreamBase::AudioBlock::silence(at(0)));
    EXPECT_EQ(recorder_->status(), Recorder::Status());
    EXPECT_TRUE(awake_.expired());
    EXPECT_TRUE(texts().empty());
    recorder_.reset();
  }
  // The parts are not cleared between cases, so this one count covers all four refusals.
  EXPECT_EQ(parts_.makes(), 0);
}

// The other side of the limit tested above: free space less the reserve is exactly 121,440,000
// bytes, which at 2,024,000 a second gives 60 seconds, and the start is accepted.
TEST_F(RecorderStart, AMinuteOfRoomIsEnough) {
  Recorder::Settings chosen = settings();
  chosen.reserved = 1'000'000'000;
  // 16,000,000 bits a second are 2,000,000 bytes, so the rate of 2,024,000 leaves 24,000 bytes a
  // second beside the picture.
  chosen.videoBitRate = 16'000'000;
  free_ = 1'000'000'000 + 60 * 2'024'000;
  make(chosen);
  start();
  EXPECT_EQ(recorder_->status().roomSeconds, 60);
}

TEST_F(RecorderStart, ShowsTheRunAndNumbersItsFirstPartFromOne) {
  struct Case {
    int given;
    int number;
  };
  // Numbers below 1 are raised to 1; from 1 on the given number is kept, so a run can be resumed
  // at part 3.
  for (const Case each : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(each.given);
    make(settings());
    start("Morning worship", each.given);
    Recorder::Status expected;
    expected.phase = Phase::recording;
    expected.run = "Morning worship";
    // Taken from the recorder itself, so this comparison checks the other fields of the status;
    // the value of the room is tested in AMinuteOfRoomIsEnough.
    expected.roomSeconds = recorder_->roomSeconds();
    EXPECT_EQ(recorder_->status(), expected);
    EXPECT_FALSE(awake_.expired());
    feed(0, 1);
    written(1);
    // Polled, because the part may have its picture before the status shows the part's number.
    ASSERT_TRUE(eventually([&] { return recorder_->status().part == each.number; }));
    const auto calls = parts_.calls();
    const std::string name = calls.back().url.filename().string();
    EXPECT_EQ(calls.back().url, named("Morning worship", each.number, day(), folder()));
    // Both sides are true for part 1, whose name carries no part number, and both are false for
    // part 3, whose name must contain " part ".
    EXPECT_EQ(name.find(" part ") == std::string::npos, each.number == 1) << name;
    stopped();
    recorder_.reset();
    parts_.clear();
    // The first three cases expect the same file name, so a file left by one could change the name
    // the next one gets.
    std::filesystem::remove_all(folder());
  }
}

TEST_F(RecorderStart, WritesItsRecordsWithOnlyTheKeysThatArePresent) {
  make(settings());
  start();
  feed(0, 3);
  written(3);
  stopped();
  const auto values = records();
  ASSERT_EQ(values.size(), 3u);
  const std::string file = parts_.calls()[0].url.filename().string();
  // Compares the whole object, so an extra key, even one holding null, fails the test.
  EXPECT_EQ(values[0],
            (nlohmann::json{{"recorder", "recording started"}, {"run", "Morning worship"}}));
  EXPECT_EQ(
      values[1],
      (nlohmann::json{{"recorder", "part started"}, {"run", "Morning worship"}, {"file", file}}));
  EXPECT_EQ(values[2]["recorder"], "part finished");
  EXPECT_EQ(values[2]["file"], file);
  // Three pictures at 30 a second: the last begins at 2/30 s and its own 1/30 s counts too, which
  // makes 0.1 s.
  EXPECT_NEAR(values[2]["seconds"].get<double>(), 0.1, 1e-9);
  EXPECT_FALSE(values[2].contains("run"));
}

class RecorderIntake : public OutputKitTests::RecorderTest {};

// The limit moves between 4,194,304 and 4,194,305 bytes a picture: 30 pictures in 64 MiB up to it,
// 15 pictures in 160 MiB above it.
TEST(RecorderBacklog, LargePicturesWaitHalfAsLongInALargerBudget) {
  EXPECT_EQ(Recorder::backlog(0), (Recorder::Backlog{30, 67'108'864}));
  EXPECT_EQ(Recorder::backlog(4'194'304), (Recorder::Backlog{30, 67'108'864}));
  EXPECT_EQ(Recorder::backlog(4'194'305), (Recorder::Backlog{15, 167'772'160}));
}

TEST_F(RecorderIntake, ABlockedQueueHoldsPicturesUpToTheBacklogAndDropsTheRest) {
  struct Case {
    int width, height;
    bool realTime;
    int waiting;  // of 40 pictures fed while the queue is held
  };
  // Whichever limit is met first decides. At 1080 lines, 21 pictures take 65,318,400 bytes and a
  // 22nd would pass 67,108,864. At 1440 lines, 30 pictures of 5,529,600 bytes would fit in 160
  // MiB, so the count of 15 stops them first. Without real time nothing is dropped.
  const Case cases[] = {
      {1280, 720, true, 30},   // the picture limit
      {1920, 1080, true, 21},  // 64 MiB of 3,110,400-byte pictures
      {2560, 1440, true, 15},  // the large pictures' limit
      {3840, 2160, true, 13},  // 160 MiB of 12,441,600-byte pictures
      {1920, 1080, false, 40},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.height) + (each.realTime ? " real time" : ""));
    Recorder::Settings chosen = settings();
    chosen.realTime = each.realTime;
    make(chosen);
    start();
    const auto pixels = picture(each.width, each.height);
    parts_.blockNextPicture();
    recorder_->video({pixels, at(0)});
    // The queue must have taken the first picture before the others come. That picture is then out
    // of the backlog, and the 40 fed next meet an empty one.
    ASSERT_TRUE(parts_.waitForBlock());
    // The same pixels are handed over each time, yet every waiting picture counts with its full
    // size. The times must rise, since a picture not later than the last is ignored.
    for (int index = 1; index <= 40; ++index) recorder_->video({pixels, at(index / 30.0)});
    EXPECT_EQ(recorder_->status().droppedPictures, 40 - each.waiting);
    parts_.unblock();
    // The picture that was held in the queue, and those that waited behind it.
    written(static_cast<std::size_t>(1 + each.waiting));
    stopped();
    EXPECT_EQ(recorder_->status().droppedPictures, 40 - each.waiting);
    recorder_.reset();
    parts_.clear();
    std::filesystem::remove_all(folder());
  }
}

TEST_F(RecorderIntake, IgnoresWhatComesBeforeStartAndPicturesAfterStop) {
  make(settings());
  feed(0, 5);
  sound(0);
  start();
  feed(5, 10);
  written(5);
  recorder_->stop();
  // Fed straight after the stop, while the recorder may still be finishing; the pictures from 50
  // on come when it is idle. Neither group may reach the part.
  feed(10, 50);
  becomes(Phase::idle);
  feed(50, 60);
  const auto calls = parts_.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].pictures.size(), 5u);
  EXPECT_EQ(calls[0].pictures.front(), at(5 / 30.0));
  EXPECT_TRUE(calls[0].sound.empty());
  // Pictures outside a recording are ignored, not dropped, so they leave the counter alone.
  EXPECT_EQ(recorder_->status().droppedPictures, 0);
}

TEST_F(RecorderIntake, IgnoresAPictureNotLaterThanTheLast) {
  make(settings());
  start();
  feed(0, 3);
  written(3);
  // One picture earlier than the last and one at the same time; both are left out, and the next
  // later picture is still accepted.
  recorder_->video({hd720(), at(1 / 30.0)});
  recorder_->video({hd720(), at(2 / 30.0)});
  feed(3, 4);
  written(4);
  const auto pictures = parts_.calls()[0].pictures;
  EXPECT_EQ(pictures, (std::vector{at(0), at(1 / 30.0), at(2 / 30.0), at(3 / 30.0)}));
}

TEST_F(RecorderIntake, CountsSoundThatFindsTheIntakeFull) {
  make(settings());
  start();
  parts_.blockNextPicture();
  feed(0, 1);
  ASSERT_TRUE(parts_.waitForBlock());
  // With the queue held, 1000 blocks wait and the other 5 count as late. Their times are 10 ms
  // apart.
  for (int block = 0; block < 1005; ++block) sound(block / 100.0);
  EXPECT_EQ(recorder_->status().lateSound, 5);
  parts_.unblock();
  ASSERT_TRUE(parts_.waitFor(
      [](const std::vector<PartCalls>& calls) { return calls[0].sound.size() == 1000; }));
}

// A part's own drops count while it is written, so that a part that never finishes (the
// program was killed) has them in the counters logged meanwhile; they count once.
TEST_F(RecorderIntake, CountsAPartsOwnDropsWhileItIsWrittenAndItsLateSoundWhenItFinishes) {
  parts_.droppedPerPart = 2;
  parts_.lateSoundPerPart = 3;
  make(settings());
  start();
  feed(0, 2);
  written(2);
  EXPECT_TRUE(eventually([&] { return recorder_->status().droppedPictures == 2; }));
  EXPECT_EQ(recorder_->status().lateSound, 0);
  stopped();
  // Still 2 after the finish; adding the part's drops a second time would give 4.
  EXPECT_EQ(recorder_->status().droppedPictures, 2);
  EXPECT_EQ(recorder_->status().lateSound, 3);
}

TEST_F(RecorderIntake, GivesEachPartTheRatesOfItsSettings) {
  Recorder::Settings chosen = settings();
  chosen.quality = OutputKit::RecordingQuality::best;
  chosen.sound = OutputKit::SoundQuality::good;
  chosen.fragmentSeconds = 2;
  make(chosen);
  start();
  recorder_->video({picture(3840, 2160), at(0)});
  written(1);
  const PartCalls part = parts_.calls()[0];
  EXPECT_EQ(part.settings, (OutputKit::PartWriter::Settings{75'000'000, 128'000, 2, true}));
  // A part is made at its first picture, not at the start, so its size and start time are those of
  // that picture.
  EXPECT_EQ(part.size.width, 3840);
  EXPECT_EQ(part.start, at(0));
}

class RecorderSplits : public OutputKitTests::RecorderTest {
 protected:
  // Feeds the next pictures, one at a time, until there are `count` parts: a change of part
  // waits on the queue behind the pictures handed over before it was asked for.
  void feedUntilParts(std::size_t count) {
    while (parts_.calls().size() < count) {
      // Ends the loop with a failure if the change of part never comes.
      ASSERT_LT(next_, 1000);
      feed(next_, next_ + 1);
      ++next_;
      // `next_` is both the index of the next picture and the number fed so far, so this waits
      // until everything fed has been written.
      written(static_cast<std::size_t>(next_));
    }
  }
  // Records a second of pictures, then carries on into "Evening"; gives the time of the
  // picture that began it.
  Platform::MediaTime nextService() {
    make(settings());
    start();
    // The direct feed below does not move `next_`. Left at 0, the helper would offer old times
    // again, which the recorder ignores.
    next_ = 30;
    feed(0, 30);
    written(30);
    recorder_->nextRun("Evening", day(3600), nullptr);
    feedUntilParts(2);
    return parts_.calls()[1].start;
  }
};

TEST_F(RecorderSplits, SoundUpToTheEndOfAClosedPartGoesToIt) {
  struct Case {
    double before;  // seconds before the new part's first picture
    std::size_t old, fresh;
    bool finished;
  };
  // A block is 480 frames, 10 ms at 48 kHz. Begun 15 ms before the split it ends 5 ms short of it,
  // so the old part stays open for more sound. Begun 5 ms before, it is cut into 240 frames for
  // each part. Begun at the split, it goes whole to the new part.
  const Case cases[] = {
      {0.015, 480, 0, false},
      {0.005, 240, 240, true},
      {0, 0, 480, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.before);
    const Platform::MediaTime split = nextService();
    const Platform::MediaTime block = split.advanced(-each.before);
    recorder_->audio(StreamBase::AudioBlock::silence(block));
    ASSERT_TRUE(parts_.waitFor([&](const std::vector<PartCalls>& calls) {
      return calls[0].soundFrames() + calls[1].soundFrames() == 480;
    }));
    const auto calls = parts_.calls();
    EXPECT_EQ(calls[0].end, split);
    EXPECT_EQ(calls[0].soundFrames(), static_cast<std::int64_t>(each.old));
    EXPECT_EQ(calls[1].soundFrames(), static_cast<std::int64_t>(each.fresh));
    if (each.old > 0) {
      EXPECT_EQ(calls[0].sound[0].at, block);
    }
    if (each.fresh > 0) {
      // The half cut off for the new part is given the time of the split, not that of the whole
      // block.
      EXPECT_EQ(calls[1].sound[0].at, split);
    }
    // A part is finished before the sound after its end goes on.
    EXPECT_EQ(calls[0].finished, each.finished);
    recorder_.reset();
    parts_.clear();
    std::filesystem::remove_all(folder());
  }
}

TEST_F(RecorderSplits, TheCloseTimerFinishesAPartNoSoundReaches) {
  nextService();
  // The clock moves only by hand: 0.49 s is just short of the half second after which a closed
  // part is finished without sound, and the next 0.01 s reaches it.
  clock_.advance(0.49);
  EXPECT_FALSE(parts_.calls()[0].finished);
  clock_.advance(0.01);
  EXPECT_TRUE(
      parts_.waitFor([](const std::vector<PartCalls>& calls) { return calls[0].finished; }));
  EXPECT_FALSE(parts_.calls()[1].finished);
}

TEST_F(RecorderSplits, ASecondCloseFinishesTheOlderPartAtOnce) {
  nextService();
  recorder_->nextRun("Night", day(7200), nullptr);
  feedUntilParts(3);
  // The clock is not advanced here, so the timer cannot be what finishes the first part. The
  // second part, closed in its turn, now waits for its sound.
  ASSERT_TRUE(
      parts_.waitFor([](const std::vector<PartCalls>& calls) { return calls[0].finished; }));
  const auto calls = parts_.calls();
  EXPECT_FALSE(calls[1].finished);
  EXPECT_EQ(calls[1].end, calls[2].start);
  EXPECT_EQ(calls[2].url, named("Night", 1, day(7200), folder()));
}

TEST_F(RecorderSplits, ANextServiceBeginsAtTheNextPictureWithItsNameDateAndLog) {
  make(settings());
  start();
  // Three requests come before any split, and the last one wins: no part is named "Ignored", and
  // the new log holds a single "next service".
  recorder_->nextRun("Ignored", day(60), nullptr);
  recorder_->nextRun("Evening", day(3600), nullptr);
  auto evening = SupportKit::ServiceLog::open(temporary_ / "Logs", "Evening", 10'000'000, 10);
  ASSERT_TRUE(evening.has_value());
  // Before the first picture nothing is open: the first picture opens part 1 of the old run,
  // and the split waits for the next.
  recorder_->nextRun("Evening", day(3600), *evening);
  feed(0, 1);
  written(1);
  EXPECT_EQ(parts_.calls().size(), 1u);
  feed(1, 2);
  // A part can exist before its first picture reaches it, so both are waited for.
  ASSERT_TRUE(parts_.waitFor([](const std::vector<PartCalls>& calls) {
    return calls.size() == 2 && !calls[1].pictures.empty();
  }));
  const auto calls = parts_.calls();
  EXPECT_EQ(calls[0].url, named("Morning worship", 1, day(), folder()));
  EXPECT_EQ(calls[1].url, named("Evening", 1, day(3600), folder()));
  EXPECT_EQ(calls[0].end, at(1 / 30.0));
  ASSERT_TRUE(eventually([&] { return recorder_->status().run == "Evening"; }));
  EXPECT_EQ(recorder_->status().part, 1);
  EXPECT_EQ(recorder_->status().parts, (std::vector{calls[0].url, calls[1].url}));
  // Its seconds count from its own first picture.
  EXPECT_NEAR(recorder_->status().seconds, 1 / 30.0, 1e-9);
  stopped();

  // The old log ends here, although its part finishes later: once the split is made, that record
  // goes to the new log, which therefore holds two "part finished".
  EXPECT_EQ(texts(), (std::vector<std::string>{"recording started", "part started"}));
  (*evening)->flush();
  std::ifstream file((*evening)->file());
  std::vector<std::string> said;
  for (std::string line; std::getline(file, line);) {
    const auto value = nlohmann::json::parse(line)["value"];
    // The dash stands for a record without a run, as in "part finished".
    said.push_back(value["recorder"].get<std::string>() + " " + value.value("run", "-"));
  }
  EXPECT_EQ(said, (std::vector<std::string>{"next service Evening", "part started Evening",
                                            "part finished -", "part finished -"}));
}

TEST_F(RecorderSplits, ANextServiceWithoutALogKeepsTheOldOne) {
  nextService();
  stopped();
  const auto said = texts();
  ASSERT_GE(said.size(), 4u);
  // The third record, after "recording started" and "part started", is in the old log because no
  // new one was given.
  EXPECT_EQ(said[2], "next service");
  EXPECT_EQ(records()[2]["run"], "Evening");
}

TEST_F(RecorderSplits, AFullPartGivesWayToTheNextAtTheFollowingPicture) {
  Recorder::Settings chosen = settings();
  chosen.partLimit = 4'026'531'839;
  make(chosen);
  start();
  // Two of these rounds use pictures 0 to 59. The first finds the file below the limit and must
  // not split.
  throughCheck();
  EXPECT_EQ(parts_.calls().size(), 1u);
  // The part's file reaches the limit.
  std::filesystem::resize_file(parts_.calls()[0].url, 4'026'531'839);
  throughCheck();
  // Set before picture 60 is fed, because the new part takes its name from the wall clock at its
  // first picture, not from the start of the run.
  wall_ = day(75).secondsSinceReferenceDate;
  feed(60, 61);
  ASSERT_TRUE(parts_.waitFor([](const std::vector<PartCalls>& calls) {
    return calls.size() == 2 && !calls[1].pictures.empty();
  }));
  const auto calls = parts_.calls();
  // Picture 60 is at 60/30 = 2 s; the old part ends exactly where the new one starts.
  EXPECT_EQ(calls[0].end, at(2));
  EXPECT_EQ(calls[1].start, at(2));
  // Named with the time of its first picture.
  EXPECT_EQ(calls[1].url, named("Morning worship", 2, day(75), folder()));
  EXPECT_NE(calls[1].url.filename().string().find(" part 2"), std::string::npos);
  stopped();
  const auto said = texts();
  EXPECT_EQ(said[2], "part closed before the disk's file size limit");
  EXPECT_EQ(records()[2]["run"], "Morning worship");
}

TEST_F(RecorderSplits, APartLimitOfNothingOrLessNeverSplits) {
  for (const std::int64_t limit : {std::int64_t{0}, std::int64_t{-1}}) {
    SCOPED_TRACE(limit);
    Recorder::Settings chosen = settings();
    chosen.partLimit = limit;
    make(chosen);
    start();
    // The recorder is new in each pass but `next_` belongs to the fixture, so it has to go back to
    // 0.
    next_ = 0;
    for (int check = 0; check < 3; ++check) throughCheck();
    // A split shows only at the picture after the check that asked for it, so without this one a
    // wrong split at the last check would go unseen.
    feed(next_, next_ + 1);
    written(static_cast<std::size_t>(next_ + 1));
    EXPECT_EQ(parts_.calls().size(), 1u);
    stopped();
    recorder_.reset();
    parts_.clear();
    std::filesystem::remove_all(folder());
  }
}

}  // namespace
