// Choosing, trimming and sending in the clip flow, on the manual main queue: the cut and the
// upload held, the clip service's answers held, fingerprints and suggestions scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowRig.h"

namespace {

using ClipFlowTests::FlowRig;
using Studio::ClipsScreen;
using Studio::ClipsStep;
using Studio::ClipsTrouble;
using Phase = Studio::SermonSender::Phase;
using Case = ClipsScreen::Case;

// Starts the flow with the recording and gives the sender its length.
void startOn(FlowRig& rig, const std::filesystem::path& recording) {
  rig.flow->start(recording);
  // Settling runs the held work too, so the length is read and a suggestion that is not held has
  // been applied when this returns.
  rig.settle();
}

TEST(ClipsSending, StartWithARecordingEndsOnTheTrimWithTheSuggestionApplied) {
  FlowRig rig;
  const auto file = rig.firstPart("Morning Service 2026-12-27 10.30.00", "fp-a");
  rig.suggested = Studio::SermonRange::Range{5, 8};
  startOn(rig, file);
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::trim));
  // The flow keeps the suggestion as it came, 5 to 8, although the range could not take it whole.
  EXPECT_EQ(rig.flow->suggestion.get(), rig.suggested);
  // The start is set before the end, so the end keeps the shortest range from it.
  EXPECT_EQ(rig.sender->range.get().start(), 5);
  // The suggested end of 8 lies only 3 s after the start. The range moves it to 15, which keeps
  // its shortest length of 10 s.
  EXPECT_EQ(rig.sender->range.get().end(), 15);
  rig.flow->useWholeRecording();
  // 300 s is the length the rig gives each file of a service, so this is the whole recording.
  EXPECT_EQ(rig.sender->range.get(), Pellora::TrimRange(300));
  EXPECT_EQ(rig.flow->suggestion.get(), std::nullopt);
  // Back to choose and on again keeps the operator's range.
  rig.sender->range.set([&] {
    // Only the start moves. If choosing the same recording again applied the suggestion or reset
    // the range, the start would be 5 or 0 at the end and not 60.
    auto moved = rig.sender->range.get();
    moved.setStart(60);
    return moved;
  }());
  rig.flow->back();
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::choose));
  rig.flow->next();
  // Settling first gives any late work its chance to overwrite the range before the check.
  rig.settle();
  EXPECT_EQ(rig.sender->range.get().start(), 60);
}

TEST(ClipsSending, ASuggestionArrivingAfterTheOperatorMovedOnIsDropped) {
  const std::vector<std::pair<const char*, std::function<void(FlowRig&)>>> moves = {
      {"a handle moved",
       [](FlowRig& rig) {
         auto moved = rig.sender->range.get();
         moved.setEnd(200);
         rig.sender->range.set(moved);
       }},
      {"went back", [](FlowRig& rig) { rig.flow->back(); }},
  };
  for (const auto& [what, move] : moves) {
    SCOPED_TRACE(what);
    FlowRig rig;
    const auto file = rig.firstPart("Morning Service 2026-12-27 10.30.00", "fp-a");
    rig.suggested = Studio::SermonRange::Range{40, 250};
    // This must be set before the start, since a suggestion that is not held is answered within
    // the call that asks for it.
    rig.holdSuggestions = true;
    startOn(rig, file);
    ASSERT_EQ(rig.suggestions.size(), 1u);
    move(rig);
    // Taken after the move and before the answer. With a moved handle the end is 200 here, so
    // applying 40 to 250 late would show.
    const auto left = rig.sender->range.get();
    rig.suggestions.front()();
    EXPECT_EQ(rig.flow->suggestion.get(), std::nullopt);
    EXPECT_EQ(rig.sender->range.get(), left);
  }
}

TEST(ClipsSending, OnlyAFirstPartGetsASuggestion) {
  FlowRig rig;
  auto made = rig.service("s", {"one.mp4", "two.mp4"});
  rig.board->services.set({made});
  rig.sender->load();
  rig.suggested = Studio::SermonRange::Range{40, 250};
  // The second part is started on. The scripted suggestion is ready to be given, so an untouched
  // range shows that it was not used.
  startOn(rig, made.parts[1].url);
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::trim));
  EXPECT_EQ(rig.flow->suggestion.get(), std::nullopt);
  EXPECT_EQ(rig.sender->range.get(), Pellora::TrimRange(300));
}

TEST(ClipsSending, StartChangesNothingWhileTheSenderUploadsAndStopsAtAStillRecordingPart) {
  FlowRig rig;
  rig.sender->phase.set(Phase::uploading());
  // Neither the step nor the selection may change, or the running upload would be left with a flow
  // that points at another file.
  rig.flow->start(rig.folder / "a.mp4");
  EXPECT_EQ(rig.flow->step(), std::nullopt);
  EXPECT_EQ(rig.flow->selected.get(), std::nullopt);

  FlowRig live;
  auto made = live.service("live", {"live.mp4"}, true);
  live.board->services.set({made});
  live.flow->start(made.parts[0].url);
  live.settle();
  EXPECT_EQ(live.flow->screen(),
            ClipsScreen::troubled(ClipsTrouble::of(ClipsTrouble::Case::stillRecording)));
  EXPECT_EQ(live.flow->step(), ClipsStep::choose);
  // The part is still growing, so the clip service is not asked about it.
  EXPECT_TRUE(live.lookUps.empty());
  live.flow->dismissTrouble();
  EXPECT_EQ(live.flow->screen(), ClipsScreen::of(Case::choose));
  // Dismissing the trouble also leaves nothing selected, so the operator has to choose again.
  EXPECT_EQ(live.flow->selected.get(), std::nullopt);
}

TEST(ClipsSending, AnEarlierChoicesFingerprintNeitherEndsMatchingNorLooksUp) {
  FlowRig rig;
  const auto a = rig.firstPart("A", "fp-a");
  const auto b = rig.firstPart("B", "fp-b");
  rig.holdPrints = true;
  rig.flow->start(std::nullopt);
  rig.flow->select(a);
  rig.flow->select(b);
  // Each choice asks for its own fingerprint. The check also guards the calls to front and back
  // below.
  ASSERT_EQ(rig.printing.size(), 2u);
  // A's answer comes when B is already selected. Taking it would end the matching too early and
  // look up the wrong recording.
  rig.printing.front()();  // A's
  EXPECT_TRUE(rig.flow->isMatching.get());
  EXPECT_TRUE(rig.lookUps.empty());
  EXPECT_FALSE(rig.flow->canContinue());
  rig.printing.back()();  // B's
  EXPECT_FALSE(rig.flow->isMatching.get());
  ASSERT_EQ(rig.lookUps.size(), 1u);
  // One look-up with B's fingerprint alone: A's is not sent along.
  EXPECT_EQ(rig.lookUps.front().first.fingerprints, std::vector<std::string>{"fp-b"});
  EXPECT_TRUE(rig.flow->canContinue());
}

// To the check screen with the recording's look-up still unanswered.
void toCheck(FlowRig& rig, const std::filesystem::path& file) {
  startOn(rig, file);
  rig.flow->next();
  // A failed assertion here leaves only this helper; the test that called it still runs on.
  ASSERT_EQ(rig.flow->screen(), ClipsScreen::of(Case::check));
}

TEST(ClipsSending, SendWaitsForTheRecordingsLookUpAtMostFiveSecondsAndBeginsOnce) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  toCheck(rig, file);
  rig.flow->send();
  EXPECT_TRUE(rig.flow->isWaiting.get());
  // A second press during the wait must not lead to a second job, which the count of one below
  // shows.
  rig.flow->send();
  rig.main.advance(4.9);
  EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
  // 4.9 and 0.2 make 5.1 s, just past the limit of five, so the job begins without an answer.
  rig.main.advance(0.2);
  EXPECT_FALSE(rig.flow->isWaiting.get());
  EXPECT_EQ(rig.sender->phase.get(), Phase::preparing());
  // The job waits in the held cut queue and never runs in this test, which is why the phase stays
  // at preparing.
  EXPECT_EQ(rig.cut->size(), 1u);  // one job
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::sending));
}

TEST(ClipsSending, ALookUpAnsweringSentDuringTheWaitShowsAlreadySentAndBeginsNothing) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  toCheck(rig, file);
  rig.flow->send();
  ASSERT_FALSE(rig.lookUps.empty());
  rig.answerLookUp(std::vector<Pellora::SentSermon>{FlowRig::sermon("fp-a")});
  // Far less than five seconds pass, so it is the answer that ends the wait and not the limit.
  rig.main.advance(0.05);
  EXPECT_FALSE(rig.flow->isWaiting.get());
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::alreadySent(FlowRig::sermon("fp-a")));
  EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
  EXPECT_EQ(rig.cut->size(), 0u);
}

TEST(ClipsSending, SendOnlyFromTheCheckScreenAndBackStopsTheWait) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  startOn(rig, file);
  rig.flow->send();  // on the trim screen
  EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
  rig.flow->next();
  rig.flow->send();
  rig.flow->back();
  EXPECT_FALSE(rig.flow->isWaiting.get());
  // Six seconds are more than the longest wait, so a wait that was still running would have begun
  // the job by now.
  rig.main.advance(6);
  EXPECT_EQ(rig.sender->phase.get(), Phase::choosing());
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::trim));
}

TEST(ClipsSending, TheTrimRefusesTooLongAndAlreadySentRanges) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  startOn(rig, file);
  rig.sender->range.set(Pellora::TrimRange(14'400));
  EXPECT_EQ(rig.flow->trimProblem(), std::nullopt);
  // Four hours are 14,400 s. That length is still accepted; one second more is refused.
  rig.sender->range.set(Pellora::TrimRange(14'401));
  EXPECT_EQ(rig.flow->trimProblem(), "Pellora takes up to 4 hours. Move the start or end closer.");
  EXPECT_FALSE(rig.flow->canContinue());

  // Another part of a recording sent from 100 to 200 s.
  rig.sender->range.set(Pellora::TrimRange(300));
  rig.mark(FlowRig::sermon("fp-a", 100, 200));
  // Without this the match with the mark would show the already sent screen. Now only the stretch
  // that was sent is refused.
  rig.flow->sendAnotherPart();
  rig.settle();
  const std::vector<std::tuple<double, double, bool>> ranges = {
      {0, 300, true},    // 100 s in common, more than half of 100
      {150, 300, false}, // exactly half of the shorter
      {140, 300, true},
      {210, 300, false},
  };
  // 140 to 300 shares 60 s with the sent 100 to 200, more than half of its 100 s, and is refused.
  // 150 to 300 shares exactly 50 s and passes, and 210 to 300 shares none.
  for (const auto& [start, end, refused] : ranges) {
    Pellora::TrimRange marked(300);
    marked.setStart(start);
    marked.setEnd(end);
    rig.sender->range.set(marked);
    EXPECT_EQ(rig.flow->trimProblem().has_value(), refused) << start << "…" << end;
  }
  // A sermon with no known stretch refuses every range.
  rig.mark(FlowRig::sermon("fp-a", std::nullopt, std::nullopt, 200));
  // The range is still 210 to 300 from the last row, which passed a moment ago, so only the new
  // mark can be the reason for the refusal.
  EXPECT_EQ(rig.flow->trimProblem(), "This part was already sent. Mark a different part.");
}

}  // namespace
