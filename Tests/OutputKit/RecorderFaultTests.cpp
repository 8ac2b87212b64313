// The recorder's disk watch, its answers to faults, and the end of its runs, on scripted parts
// and a manual host clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Recorder/FaultSentences.h"
#include "OutputKit/Recorder/Recorder.h"
#include "RecorderFixture.h"
#include "Support/LogCapture.h"

namespace {

using OutputKit::faultSentence;
using OutputKit::Recorder;
using OutputKit::RecordingFault;
using OutputKitTests::eventually;
using OutputKitTests::PartCalls;
using Phase = Recorder::Phase;

// Drives the recorder through its faults and its ordinary ends, and reads the outcome from its
// status, its service log and the scripted parts. Pictures carry their own times, while check
// delays and the write-error window follow the host clock, which moves when a test or a fixture
// helper advances it. The recorder works on its own time, so steps that depend on earlier pictures
// wait for them through written, throughCheck or eventually. The sentences are pinned first,
// because the fault tests build their expected text with the same function.
TEST(FaultSentences, SayWhenTheRecordingStoppedAndWhatIsKept) {
  const Platform::Failure denied{std::make_error_code(std::errc::permission_denied),
                                 "Permission denied"};
  // 42.5 seconds reads as 0:42, not 0:43. Hours appear once there are some: 7 gives 0:07, 3600
  // gives 1:00:00.
  EXPECT_EQ(faultSentence(RecordingFault::unplugged, 42.5),
            "The recording disk was unplugged, so recording stopped at 0:42. Plug it back in: "
            "what was recorded is on it, and Tessary repairs it when it next opens.");
  EXPECT_EQ(faultSentence(RecordingFault::stoppedResponding, 3600),
            "The recording disk stopped responding, so recording stopped at 1:00:00. What was "
            "recorded before then is on it.");
  EXPECT_EQ(faultSentence(RecordingFault::full, 7),
            "The recording disk is full, so recording stopped at 0:07. Everything recorded "
            "before then is kept.");
  // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The failure's own sentence goes in the
  // brackets; without a failure they say unknown error.
  EXPECT_EQ(faultSentence(RecordingFault::writeError, 3723, denied),
            "Recording stopped at 1:02:03 because the file could not be written (Permission "
            "denied). Everything recorded before then is kept.");
  EXPECT_EQ(faultSentence(RecordingFault::writeError, 0),
            "Recording stopped at 0:00 because the file could not be written (unknown error). "
            "Everything recorded before then is kept.");
}

class RecorderFaults : public OutputKitTests::RecorderTest {
 protected:
  // Waits for the fault, then for idle, so that the last part is closed before the caller looks
  // further. becomes moves the host clock on meanwhile, so exact time limits must be tested before
  // this call.
  std::string problem() {
    EXPECT_TRUE(eventually([&] { return recorder_->status().problem.has_value(); }));
    becomes(Phase::idle);
    return recorder_->status().problem.value_or("");
  }
  int endedParts() const {
    int ended = 0;
    for (const auto& said : texts()) {
      ended += said == "part ended by a write error; the next part begins at the next frame";
    }
    return ended;
  }
};

TEST_F(RecorderFaults, AFolderGoneAtACheckIsAnUnpluggedDisk) {
  make(settings());
  start();
  // Pictures 1/30 s apart after a first one half a second earlier: the 1260th ends 42.5 s.
  feed(0, 1, -0.5);
  // Picture 0 went in by hand at -0.5 s, so throughCheck goes on from picture 1, to before 30,
  // then 60, and at last 1230.
  next_ = 1;
  for (int check = 0; check < 41; ++check) throughCheck();
  written(1230);
  // All 1230 pictures are written before the folder goes, so the check begun by the 1260th picture
  // is the one to miss it. That picture ends at 42.0 s, 42.5 s after the first began.
  std::filesystem::remove_all(folder());
  feed(1230, 1260);
  EXPECT_EQ(problem(), faultSentence(RecordingFault::unplugged, 42.5));
  EXPECT_NE(problem().find("stopped at 0:42."), std::string::npos);
  const auto said = texts();
  EXPECT_EQ(said[said.size() - 2], "recording stopped by a fault");
  EXPECT_EQ(records()[said.size() - 2]["problem"], problem());
  EXPECT_EQ(said.back(), "part finished");
}

TEST_F(RecorderFaults, ACheckNotBackAfterFiveSecondsIsADiskThatStoppedResponding) {
  recordWithTheFirstCheckHeld();
  // At five seconds the check may still come back.
  clock_.advance(5);
  // The 60th picture finds the check still allowed; the one after it shows it was looked at.
  feed(30, 60);
  written(60);
  feed(60, 61);
  written(61);
  clock_.advance(0.001);
  feed(61, 90);
  // 90 pictures make 3 seconds: the sentence tells the recorded time, not the five seconds the
  // host clock moved.
  EXPECT_EQ(problem(), faultSentence(RecordingFault::stoppedResponding, 3));
  EXPECT_EQ(stalls_.load(), 1);
}

TEST_F(RecorderFaults, ACheckSlowerThanASecondMarksTheDiskSlowAndRecordingGoesOn) {
  struct Case {
    double stall;
    bool slow;
  };
  // Each stall moves the host clock on by its own length, so the check seems to take just that
  // long. The limit itself still passes: 1.0 s is not slow, 1.5 s is.
  for (const Case each : {Case{1.5, true}, Case{1.0, false}}) {
    SCOPED_TRACE(each.stall);
    Recorder::Settings chosen = settings();
    chosen.diskStall = each.stall;
    stallMoves_ = true;
    make(chosen);
    start();
    next_ = 0;
    throughCheck();
    EXPECT_EQ(recorder_->status().slowDisk, each.slow);
    EXPECT_EQ(recorder_->status().phase, Phase::recording);
    recorder_.reset();
    parts_.clear();
  }
}

TEST_F(RecorderFaults, NoRoomLeftAtACheckIsAFullDisk) {
  Recorder::Settings chosen = settings();
  chosen.reserved = 500'000'000;
  make(chosen);
  start();
  throughCheck();
  // Free space equal to the reserve leaves no room: 500,000,000 - 500,000,000 = 0. The 60th
  // picture's check finds it, hence the stop at 2 seconds.
  free_ = 500'000'000;
  feed(30, 60);
  EXPECT_EQ(problem(), faultSentence(RecordingFault::full, 2));
  EXPECT_EQ(recorder_->status().roomSeconds, 0);
}

// Each round writes one good picture and fails the next. The picture times span less than a
// second, so it is the host clock that spreads the errors out. Three errors each open a new part;
// a fourth at 59 s stops the recording, while at 61 s the first no longer counts and part 5
// begins.
TEST_F(RecorderFaults, WriteErrorsOpenNewPartsThreeTimesAMinute) {
  struct Case {
    std::string name;
    double fourthAfter;  // seconds after the first error
    bool stops;
  };
  const Case cases[] = {{"within a minute", 59, true}, {"after a minute", 61, false}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    make(settings());
    start();
    const TestSupport::LogCapture log;
    int picture = 0;
    double now = 0;
    int errors = 0;
    for (const double errorAt : {0.0, 10.0, 20.0, each.fourthAfter}) {
      clock_.advance(errorAt - now);
      now = errorAt;
      recorder_->video({hd720(), at(picture++ / 30.0)});
      // Failed pictures do not count as written: in the third round picture is 5, so 5 / 2 + 1 = 3
      // good ones are awaited. Without this wait the failure could strike the good picture.
      written(static_cast<std::size_t>(picture / 2 + 1));
      parts_.failNextPicture();
      recorder_->video({hd720(), at(picture++ / 30.0)});
      ++errors;
      // The fourth error may stop the recording instead of ending a part, so either answer lets
      // the test go on.
      ASSERT_TRUE(eventually(
          [&] { return endedParts() == errors || recorder_->status().problem.has_value(); }));
    }
    if (each.stops) {
      // picture is 8 by now; the failed eighth is left out, so the recording ends at 7/30 s.
      EXPECT_EQ(problem(), faultSentence(RecordingFault::writeError, picture / 30.0 - 1 / 30.0,
                                         OutputKitTests::ScriptedParts::defaultFailure()));
    } else {
      recorder_->video({hd720(), at(picture++ / 30.0)});
      ASSERT_TRUE(eventually([&] { return recorder_->status().part == 5; }));
      EXPECT_FALSE(recorder_->status().problem.has_value());
    }
    const auto calls = parts_.calls();
    ASSERT_GE(calls.size(), 4u);
    for (int number = 2; number <= 4; ++number) {
      EXPECT_NE(calls[static_cast<std::size_t>(number - 1)].url.filename().string().find(
                    " part " + std::to_string(number)),
                std::string::npos);
    }
    EXPECT_EQ(endedParts(), each.stops ? 3 : 4);
    int lines = 0;
    for (const auto& record : log.records()) {
      if (record.category == "OutputKit" && record.level == Platform::LogLevel::error) {
        EXPECT_EQ(record.message, "recording write error generic 5: <private>");
        ++lines;
      }
    }
    EXPECT_EQ(lines, 4);
    recorder_.reset();
    parts_.clear();
    clock_.advance(120);
  }
}

TEST_F(RecorderFaults, PartsThatCannotBeMadeMoveOnThreeTimesThenStop) {
  make(settings());
  start();
  const Platform::Failure refused{std::make_error_code(std::errc::read_only_file_system),
                                  "The recording cannot be written in the folder."};
  parts_.failMaking(4, refused);
  // Each picture makes one attempt at a part: three failures move on and the fourth stops. Nothing
  // was written, so the stop is at 0 seconds and no finished part is logged.
  feed(0, 4);
  EXPECT_EQ(problem(), faultSentence(RecordingFault::writeError, 0, refused));
  EXPECT_EQ(parts_.makes(), 4);
  const auto said = texts();
  EXPECT_EQ(said, (std::vector<std::string>{
                      "recording started",
                      "part ended by a write error; the next part begins at the next frame",
                      "part ended by a write error; the next part begins at the next frame",
                      "part ended by a write error; the next part begins at the next frame",
                      "recording stopped by a fault"}));
}

// Two pictures are too few to begin a regular disk check, so the answer comes from what the
// recorder looks at upon the error itself. One byte under 64 MiB counts as full, and so does free
// space that cannot be read. A missing folder means unplugged, however much room is reported.
TEST_F(RecorderFaults, AWriteErrorWithoutRoomOrWithoutTheFolderStopsAtOnce) {
  struct Case {
    std::string name;
    std::int64_t free;  // below 0: cannot be read
    bool removeFolder;
    RecordingFault fault;
  };
  const Case cases[] = {
      {"under 64 MiB free", 67'108'863, false, RecordingFault::full},
      {"free space unreadable", -1, false, RecordingFault::full},
      {"64 MiB free", 67'108'864, false, RecordingFault::writeError},
      {"folder gone", 1'000'000'000'000, true, RecordingFault::unplugged},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    free_ = 1'000'000'000'000;
    make(settings());
    start();
    feed(0, 1);
    written(1);
    free_ = each.free;
    if (each.removeFolder) std::filesystem::remove_all(folder());
    parts_.failNextPicture();
    feed(1, 2);
    if (each.fault == RecordingFault::writeError) {
      ASSERT_TRUE(eventually([&] { return endedParts() == 1; }));
      EXPECT_FALSE(recorder_->status().problem.has_value());
    } else {
      EXPECT_EQ(problem(), faultSentence(each.fault, 1 / 30.0));
    }
    recorder_.reset();
    parts_.clear();
  }
}

TEST_F(RecorderFaults, MovingTheWallClockNeitherStopsFlushesNorFakesAHungDisk) {
  make(settings());
  start();
  // Ten seconds of pictures on the host clock; the wall clock goes back an hour at 3 s and
  // forward ten seconds at 6 s.
  for (int check = 0; check < 10; ++check) {
    if (check == 3) wall_ = wall_ - 3600;
    if (check == 6) wall_ = wall_ + 10;
    clock_.advance(1);
    throughCheck();
  }
  // Flushes at the first check and every five seconds after it.
  EXPECT_EQ(files_.folderFlushes.load(), 2);
  clock_.advance(1);
  throughCheck();
  EXPECT_EQ(files_.folderFlushes.load(), 3);
  EXPECT_EQ(recorder_->status().phase, Phase::recording);
  EXPECT_FALSE(recorder_->status().problem.has_value());
}

class RecorderLifecycle : public OutputKitTests::RecorderTest {};

TEST_F(RecorderLifecycle, StopRightAfterStartMakesNoFileAndCallsBack) {
  make(settings());
  start();
  std::promise<void> done;
  recorder_->stop([&] { done.set_value(); });
  EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(recorder_->status().phase, Phase::idle);
  EXPECT_EQ(parts_.makes(), 0);
  EXPECT_TRUE(awake_.expired());
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

TEST_F(RecorderLifecycle, StopTwiceRunsBothCompletionsInOrderOnceIdle) {
  make(settings());
  start();
  // Holding the finishes keeps the recorder in its finishing phase while a second stop comes in
  // and neither completion has run.
  parts_.holdFinishes();
  feed(0, 2);
  written(2);
  std::mutex mutex;
  std::vector<int> order;
  recorder_->stop([&] {
    std::lock_guard hold(mutex);
    order.push_back(1);
  });
  recorder_->stop([&] {
    std::lock_guard hold(mutex);
    order.push_back(2);
  });
  becomes(Phase::finishing);
  // Still awake while the part is being finished.
  EXPECT_FALSE(awake_.expired());
  {
    std::lock_guard hold(mutex);
    EXPECT_TRUE(order.empty());
  }
  parts_.releaseFinishes();
  becomes(Phase::idle);
  EXPECT_TRUE(awake_.expired());
  // Idle may show before the completions have run, so they are waited for on their own.
  ASSERT_TRUE(eventually([&] {
    std::lock_guard hold(mutex);
    return order.size() == 2;
  }));
  EXPECT_EQ(order, (std::vector{1, 2}));
  const Recorder::Status status = recorder_->status();
  EXPECT_EQ(status.run, "Morning worship");
  EXPECT_EQ(status.parts.size(), 1u);
  EXPECT_NEAR(status.seconds, 2 / 30.0, 1e-9);
}

TEST_F(RecorderLifecycle, StopAndWaitReturnsAsSoonAsIdleOrAtItsTimeout) {
  make(settings());
  start();
  parts_.holdFinishes();
  feed(0, 2);
  written(2);
  const auto before = std::chrono::steady_clock::now();
  recorder_->stopAndWait(0.05);
  EXPECT_EQ(recorder_->status().phase, Phase::finishing);
  parts_.releaseFinishes();
  becomes(Phase::idle);

  start("Evening");
  feed(2, 4);
  written(4);
  // The close timer's half second passes on another thread while the caller waits.
  std::atomic<bool> waited{false};
  std::thread timer([&] {
    while (!waited) {
      clock_.advance(Recorder::closeSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  recorder_->stopAndWait(15);
  waited = true;
  timer.join();
  EXPECT_EQ(recorder_->status().phase, Phase::idle);
  // Under 10 s for both waits shows that the second one returned on idle and not at its 15 s
  // limit.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST_F(RecorderLifecycle, TheLastPartEndsOneFrameAfterItsLastPictureAndTakesItsSound) {
  make(settings());
  start();
  feed(0, 3);
  written(3);
  recorder_->stop();
  // The last of three pictures starts at 2/30 s and ends at 0.1 s. This 10 ms block starts 5 ms
  // before that, so half of it, 240 frames at 48 kHz, belongs to the part. The host clock stands
  // still here: the sound reaching the end, not the close timer, lets the part finish.
  sound(3 / 30.0 - 0.005);
  ASSERT_TRUE(
      parts_.waitFor([](const std::vector<PartCalls>& calls) { return calls[0].finished; }));
  const PartCalls part = parts_.calls()[0];
  EXPECT_EQ(part.end, at(0.1));
  EXPECT_EQ(part.soundFrames(), 240);
  becomes(Phase::idle);
}

TEST_F(RecorderLifecycle, ADiskCheckBackAfterTheRunChangesNothing) {
  recordWithTheFirstCheckHeld();
  stopped();
  const Recorder::Status before = recorder_->status();
  free_ = 0;  // a check applied now would find the disk full
  std::filesystem::remove_all(folder());
  {
    std::lock_guard hold(stallMutex_);
    stallsHeld_ = false;
  }
  stallChanged_.notify_all();
  ASSERT_TRUE(eventually([&] { return files_.folderChecks.load() >= 1; }));
  std::promise<void> settled;
  // A stop on an idle recorder calls back too; the status is compared only after that.
  recorder_->stop([&] { settled.set_value(); });
  settled.get_future().wait();
  EXPECT_EQ(recorder_->status(), before);
}

}  // namespace
