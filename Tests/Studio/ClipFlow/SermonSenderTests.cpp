// The sermon sender on a manual main queue, its cut and upload held until the test runs them.
#include "Studio/After/SermonSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SenderRig.h"

namespace {

using BrevaneWeb::Problem;
using ClipFlowTests::SenderRig;
using Phase = Studio::SermonSender::Phase;

const Problem unreadable{Problem::Kind::refused, "This recording can't be read."};

// The sender of the rig with a recording of 15 minutes chosen and read.
void chosen(SenderRig& rig) {
  rig.sender->choose(rig.recording("service.mp4", 900));
  rig.settle();
}

TEST(SermonSender, StartsChoosingWithTheStoresSavedUpload) {
  SenderRig rig;
  const auto saved = rig.savedHalfway();
  const auto sender = rig.make();
  EXPECT_EQ(sender->pending.get(), saved);
  EXPECT_EQ(sender->phase.get(), Phase::choosing());
  EXPECT_EQ(sender->progress.get(), 0);
  EXPECT_FALSE(sender->isBusy());
}

TEST(SermonSender, ChoosingReadsTheLengthAndOnlyTheLatestChoiceCounts) {
  SenderRig rig;
  const auto first = rig.recording("first.mp4", 300);
  const auto second = rig.recording("second.mp4", 0);
  auto& sender = *rig.sender;
  sender.choose(first);
  EXPECT_EQ(sender.range.get(), Pellora::TrimRange(0));  // zero until read
  bool ready = false;
  sender.ready([&] { ready = true; });
  EXPECT_FALSE(ready);
  rig.settle();
  EXPECT_TRUE(ready);
  EXPECT_EQ(sender.range.get(), Pellora::TrimRange(300));
  EXPECT_EQ(sender.problem.get(), std::nullopt);

  // A second file chosen before the first file's reading ends: only the second is read in.
  rig.lengths[first] = 500;
  sender.choose(first);
  sender.choose(second);
  rig.settle();
  EXPECT_EQ(sender.recording.get(), second);
  EXPECT_EQ(sender.range.get(), Pellora::TrimRange(0));
  EXPECT_EQ(sender.problem.get(), unreadable);
}

TEST(SermonSender, RefusedSendsChangeNothing) {
  struct Row {
    const char* what;
    std::function<void(SenderRig&)> arrange;
  };
  const std::vector<Row> rows = {
      {"no recording", [](SenderRig& rig) { rig.sender->chooseAnother(); }},
      {"no church", [](SenderRig& rig) { rig.sender->churchID.set(std::nullopt); }},
      {"zero duration", [](SenderRig& rig) { rig.sender->range.set(Pellora::TrimRange(0)); }},
      {"longer than four hours",
       [](SenderRig& rig) { rig.sender->range.set(Pellora::TrimRange(14'401)); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SenderRig rig;
    chosen(rig);
    row.arrange(rig);
    rig.sender->send();
    rig.settle();
    EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
    EXPECT_EQ(rig.sender->problem.get(), std::nullopt);
    EXPECT_EQ(rig.activities, 0);
    EXPECT_TRUE(rig.cuts.empty());
  }
  // Exactly four hours may be sent.
  SenderRig rig;
  rig.sender->choose(rig.recording("long.mp4", 14'400));
  rig.settle();
  rig.sender->send();
  EXPECT_EQ(rig.sender->phase.get(), Phase::preparing());
}

TEST(SermonSender, AnEarlierUploadInTheStoreRefusesANewOne) {
  SenderRig rig;
  chosen(rig);
  rig.savedHalfway();  // written after the sender read the store: `pending` is none
  ASSERT_EQ(rig.sender->pending.get(), std::nullopt);
  rig.sender->send();
  EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
  EXPECT_EQ(rig.sender->problem.get(),
            Problem(Problem::Kind::refused,
                    "An earlier upload is not finished. Carry it on or discard it first."));
}

TEST(SermonSender, APreparingJobThatFailsShowsWhyAndSavesNothing) {
  struct Row {
    const char* what;
    std::function<void(SenderRig&)> arrange;
    Problem shown;
  };
  const Problem cutFailed{Problem::Kind::retry, "The recording couldn't be cut."};
  const std::vector<Row> rows = {
      {"signed out", [](SenderRig& rig) { rig.sessions->remove(); }, Problem::signedOut},
      {"the cut fails", [&](SenderRig& rig) { rig.cutFails = cutFailed; }, cutFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SenderRig rig;
    chosen(rig);
    row.arrange(rig);
    rig.sender->send();
    EXPECT_TRUE(rig.sender->isBusy());
    rig.settle();
    EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
    EXPECT_EQ(rig.sender->problem.get(), row.shown);
    EXPECT_EQ(rig.sender->pending.get(), std::nullopt);
    EXPECT_EQ(rig.store.read(), std::nullopt);
    EXPECT_EQ(rig.held, 0);
  }
}

// The recording is gone by the time it is sent, so it has no fingerprint: the scripted cut
// still makes a file, which is sent all the same, with no source. The upload then fails against
// the closed port and stays saved for carrying on.
TEST(SermonSender, ThePreparedUploadNamesTheRecordingAndStaysSavedAfterAFailedUpload) {
  SenderRig rig;
  const auto file = rig.recording("Morning Service 2026-12-27 10.30.00.mp4", 900);
  auto& sender = *rig.sender;
  sender.choose(file);
  rig.settle();
  std::filesystem::remove(file);
  sender.send();
  EXPECT_EQ(sender.phase.get(), Phase::preparing());
  rig.cut->runOne();
  rig.main.runUntilIdle();
  EXPECT_EQ(sender.phase.get(), Phase::uploading());
  EXPECT_EQ(rig.held, 1);
  const auto prepared = sender.pending.get();
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->fileName, "Morning Service 2026-12-27 10.30.00.mp4");
  EXPECT_EQ(prepared->file.filePath()->parent_path(), rig.store.folder());
  EXPECT_EQ(prepared->recording, Platform::Url::fromFilePath(file));
  EXPECT_EQ(prepared->source, std::nullopt);
  EXPECT_EQ(prepared->userID, "u1");
  EXPECT_EQ(prepared->churchID, "c1");
  EXPECT_EQ(prepared->durationSeconds, 210);
  EXPECT_EQ(rig.store.read(), prepared);

  rig.settle();
  EXPECT_EQ(sender.phase.get(), Phase::choosing());
  ASSERT_TRUE(sender.problem.get());
  EXPECT_EQ(sender.problem.get()->kind, Problem::Kind::retry);
  EXPECT_EQ(sender.pending.get(), rig.store.read());
  EXPECT_TRUE(sender.pending.get());
  EXPECT_EQ(rig.held, 0);
  EXPECT_EQ(rig.activities, 1);
}

TEST(SermonSender, SecondsLeftComeFromTheRateSinceThisRunBegan) {
  SenderRig rig;
  rig.savedHalfway();
  const auto sender = rig.make();
  const Platform::Date began = rig.now;
  EXPECT_EQ(sender->secondsLeft(began.advanced(10)), std::nullopt);  // not uploading
  sender->resume();
  EXPECT_EQ(sender->phase.get(), Phase::uploading());
  EXPECT_EQ(sender->progress.get(), 0.5);
  EXPECT_EQ(sender->secondsLeft(began.advanced(10)), std::nullopt);  // no progress yet
  sender->progress.set(0.75);
  EXPECT_EQ(sender->secondsLeft(began.advanced(3)), std::nullopt);
  EXPECT_NE(sender->secondsLeft(began.advanced(3.001)), std::nullopt);
  EXPECT_DOUBLE_EQ(*sender->secondsLeft(began.advanced(10)), 10);
}

TEST(SermonSender, LoadKeepsAPickedChurchOfTheUserAndFollowsAChangedSignIn) {
  SenderRig rig;
  auto& sender = *rig.sender;
  sender.load();
  EXPECT_EQ(sender.churchID.get(), "c1");
  sender.churchID.set("c2");
  sender.load();
  EXPECT_EQ(sender.churchID.get(), "c2");  // still one of the user's
  sender.churchID.set("elsewhere");
  sender.load();
  EXPECT_EQ(sender.churchID.get(), "c1");  // not the user's: back to the chosen one
  sender.churchID.set("c2");
  rig.who->churchID = "c2";
  sender.load();
  EXPECT_EQ(sender.churchID.get(), "c2");
  rig.who->churchID = "";  // no church chosen reads as none
  sender.load();
  EXPECT_EQ(sender.churchID.get(), std::nullopt);
  rig.who.reset();
  sender.load();
  EXPECT_EQ(sender.churchID.get(), std::nullopt);
  EXPECT_TRUE(sender.churches().empty());
  EXPECT_EQ(sender.email(), std::nullopt);
}

TEST(SermonSender, StopReturnsAtOnceAndTheCancelledJobShowsNothing) {
  SenderRig rig;
  const auto saved = rig.savedHalfway();
  const auto sender = rig.make();
  sender->load();
  sender->resume();
  sender->stop();
  EXPECT_EQ(sender->phase.get(), Phase::choosing());
  EXPECT_EQ(sender->churchID.get(), std::nullopt);
  rig.settle();
  EXPECT_EQ(sender->phase.get(), Phase::choosing());
  EXPECT_EQ(sender->problem.get(), std::nullopt);
  EXPECT_EQ(sender->pending.get(), saved);
  EXPECT_EQ(rig.held, 0);
  sender->load();
  EXPECT_EQ(sender->churchID.get(), "c1");
}

// A resume right after a stop waits for the stopped job's upload to end before it touches the
// store, and the stopped job's ending leaves the new job's phase alone.
TEST(SermonSender, AResumeAfterAStopWaitsForTheStoppedJob) {
  SenderRig rig;
  rig.savedHalfway();
  const auto sender = rig.make();
  sender->resume();
  sender->stop();
  sender->resume();
  EXPECT_EQ(sender->phase.get(), Phase::uploading());
  EXPECT_EQ(rig.upload->size(), 1u);  // only the stopped job's upload
  rig.upload->runOne();               // it ends, cancelled
  rig.main.runUntilIdle();
  EXPECT_EQ(sender->phase.get(), Phase::uploading());
  EXPECT_EQ(sender->problem.get(), std::nullopt);
  EXPECT_EQ(rig.upload->size(), 1u);  // now the new job's
  bool finished = false;
  sender->finished([&] { finished = true; });
  rig.settle();
  EXPECT_TRUE(finished);
  EXPECT_EQ(sender->phase.get(), Phase::choosing());
  EXPECT_TRUE(sender->problem.get());  // the new job's own failure: the port is closed
  EXPECT_EQ(rig.activities, 2);
  EXPECT_EQ(rig.held, 0);
}

TEST(SermonSender, DiscardWaitsForTheCancelledJobThenThrowsTheUploadAway) {
  SenderRig rig;
  const auto saved = rig.savedHalfway();
  const auto sender = rig.make();
  sender->resume();
  sender->discard();
  EXPECT_EQ(rig.upload->size(), 1u);  // the job's; the discard waits for it
  rig.upload->runOne();
  rig.main.runUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(*saved.file.filePath()));
  rig.settle();
  EXPECT_EQ(sender->pending.get(), std::nullopt);
  EXPECT_EQ(sender->phase.get(), Phase::choosing());
  EXPECT_EQ(sender->problem.get(), std::nullopt);
  EXPECT_EQ(rig.store.read(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(*saved.file.filePath()));

  // With nothing saved it only resets.
  sender->problem.set(unreadable);
  sender->discard();
  rig.settle();
  EXPECT_EQ(sender->problem.get(), std::nullopt);
}

TEST(SermonSender, AJobEndingAfterTheSenderIsGoneIsDropped) {
  SenderRig rig;
  rig.savedHalfway();
  auto sender = rig.make();
  sender->resume();
  sender.reset();
  rig.settle();
  EXPECT_EQ(rig.held, 0);
  EXPECT_TRUE(rig.store.read());
}

}  // namespace
