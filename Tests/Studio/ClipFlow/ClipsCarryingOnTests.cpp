// Carrying on, discarding, sending again and changing church in the clip flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowRig.h"

namespace {

using BrevaneWeb::Problem;
using ClipFlowTests::FlowRig;
using Studio::ClipsFlowPeer;
using Studio::ClipsScreen;
using Studio::ClipsStep;
using Studio::ClipsTrouble;
using Phase = Studio::SermonSender::Phase;
using Case = ClipsScreen::Case;

// A flow whose sender starts with the saved upload of "c1".
struct Interrupted : FlowRig {
  // The upload has to be in the store before load() looks for it. The flow comes last because it
  // works on the sender it is given, and the one FlowRig made belongs to the sender replaced here.
  Interrupted() {
    savedHalfway();
    sender = make();
    sender->load();
    flow = Studio::ClipsFlow::make(main, sender, board, outside());
  }
};

TEST(ClipsCarryingOn, CarryOnFollowsTheSenderAndAStopThenShowsStopped) {
  Interrupted rig;
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::interrupted));
  // The sending screen shows at once, before settle() lets the queued work run.
  rig.flow->carryOn();
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::sending));
  rig.flow->carryOn();  // ignored while the upload runs
  EXPECT_EQ(rig.upload->size(), 1u);
  rig.settle();  // the upload fails against the closed port
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::stopped));
  EXPECT_EQ(rig.flow->currentStep(), ClipsStep::sending);
}

TEST(ClipsCarryingOn, DiscardThrowsTheUploadAwayAndReturnsToChoose) {
  Interrupted rig;
  rig.flow->discard();
  rig.settle();
  // Both places are checked: an upload left in the store would come back as pending the next time
  // a sender loads it.
  EXPECT_EQ(rig.sender->pending.get(), std::nullopt);
  EXPECT_EQ(rig.store.read(), std::nullopt);
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::choose));
}

TEST(ClipsCarryingOn, DismissingATroubleKeepsOrDropsTheChoice) {
  struct Row {
    const char* what;
    std::function<void(FlowRig&)> arrange;
    bool keepsChoice;
  };
  // A trouble can come from the sender's problem or from the flow itself, and neither decides what
  // dismissing does. The choice is kept while the range has a length, here 300, and dropped when
  // it has none.
  const std::vector<Row> rows = {
      {"a failed request with a readable recording",
       [](FlowRig& rig) { rig.sender->problem.set(Problem::offline); }, true},
      {"a trouble of the flow", [](FlowRig& rig) {
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::of(ClipsTrouble::Case::signIn));
       }, true},
      {"an unreadable recording", [](FlowRig& rig) {
         // Replaces the range of length 300 that start() gave the sender, leaving the file
         // selected but with nothing to trim.
         rig.sender->range.set(Pellora::TrimRange(0));
         rig.sender->problem.set(Problem::offline);
       }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    FlowRig rig;
    const auto file = rig.firstPart("A", "fp-a");
    rig.flow->start(file);
    rig.settle();
    row.arrange(rig);
    ASSERT_EQ(rig.flow->screen().which, Case::trouble);
    rig.flow->dismissTrouble();
    EXPECT_EQ(rig.sender->problem.get(), std::nullopt);
    if (row.keepsChoice) {
      EXPECT_EQ(rig.flow->selected.get(), file);
      EXPECT_EQ(rig.sender->range.get(), Pellora::TrimRange(300));
      EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::trim));
    } else {
      EXPECT_EQ(rig.flow->selected.get(), std::nullopt);
      EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::choose));
    }
  }
}

TEST(ClipsCarryingOn, AnotherLeavesTheDoneScreenForChoose) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  rig.flow->start(file);
  rig.settle();
  // Setting the phase by hand stands in for a whole upload, since the flow takes the done screen
  // and its sermon from the sender's phase.
  rig.sender->phase.set(Phase::sent("s-1"));
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::done("s-1"));
  rig.flow->another();
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::choose));
  EXPECT_EQ(rig.flow->selected.get(), std::nullopt);
}

// With nothing selected the call is ignored, so the step stays unset instead of moving on to a
// trim screen with no recording.
TEST(ClipsCarryingOn, SendAnotherPartNeedsAChosenRecording) {
  FlowRig rig;
  rig.flow->sendAnotherPart();
  EXPECT_EQ(rig.flow->step(), std::nullopt);
}

TEST(ClipsCarryingOn, SendAgainAsksFirstAndThenTrimsWithoutTheEarlierSendings) {
  FlowRig rig;
  const auto file = rig.firstPart("A", "fp-a");
  // The mark carries the file's fingerprint and has to exist before start(), which then leads to
  // the already-sent screen instead of trim.
  rig.mark(FlowRig::sermon("fp-a", 0, 300));
  rig.flow->start(file);
  rig.settle();
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::alreadySent(FlowRig::sermon("fp-a", 0, 300)));

  rig.flow->sendAgain();  // nothing asked yet
  EXPECT_EQ(rig.flow->screen().which, Case::alreadySent);
  rig.flow->askToSendAgain(file);
  rig.flow->keepAsSent();
  EXPECT_EQ(rig.flow->confirmingAgain.get(), std::nullopt);

  // keepAsSent() dropped the first question, so it has to be asked again before sendAgain() can
  // act.
  rig.flow->askToSendAgain(file);
  rig.sender->phase.set(Phase::uploading());
  rig.flow->sendAgain();
  EXPECT_EQ(rig.flow->confirmingAgain.get(), file);  // busy: the question stays
  rig.sender->phase.set(Phase::choosing());

  rig.flow->sendAgain();
  rig.settle();
  EXPECT_EQ(rig.flow->confirmingAgain.get(), std::nullopt);
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::trim));
  // The earlier sending covers 0 to 300, the whole recording. No problem with the full range shows
  // that sending again leaves earlier sendings out of the check.
  EXPECT_EQ(rig.flow->trimProblem(), std::nullopt);
}

TEST(ClipsCarryingOn, ChangingChurchAsksFirstWhenTheUploadIsAnotherChurchs) {
  {  // The upload's own church: at once, and the upload stays.
    Interrupted rig;
    // Moves the sender off the upload's church first, so that changing to "c1" is a real change.
    rig.sender->churchID.set("c2");
    rig.flow->change("c1");
    EXPECT_EQ(rig.flow->confirmingChurch.get(), std::nullopt);
    EXPECT_EQ(rig.sender->churchID.get(), "c1");
    EXPECT_TRUE(rig.sender->pending.get());
  }
  {
    Interrupted rig;
    // The pending upload belongs to "c1", so the flow only notes the wanted church and leaves the
    // sender's as it was until the question is answered.
    rig.flow->change("c2");
    EXPECT_EQ(rig.flow->confirmingChurch.get(), "c2");
    EXPECT_EQ(rig.sender->churchID.get(), "c1");
    rig.flow->keepChurch();
    EXPECT_EQ(rig.flow->confirmingChurch.get(), std::nullopt);
    EXPECT_EQ(rig.sender->churchID.get(), "c1");
    EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::interrupted));

    rig.flow->discardAndChange();  // no question: nothing
    EXPECT_TRUE(rig.sender->pending.get());
    // keepChurch() cleared the question, and discardAndChange() acts only on an open one, so the
    // change is asked for anew.
    rig.flow->change("c2");
    rig.flow->discardAndChange();
    rig.settle();
    EXPECT_EQ(rig.sender->churchID.get(), "c2");
    EXPECT_EQ(rig.sender->pending.get(), std::nullopt);
    EXPECT_EQ(rig.store.read(), std::nullopt);
    // Calling back() on an empty queue is undefined, so the test stops here if the change asked
    // for no precheck. The first member of an entry is the church it asks about.
    ASSERT_FALSE(rig.prechecks.empty());
    EXPECT_EQ(rig.prechecks.back().first, "c2");
  }
}

TEST(ClipsCarryingOn, PagesAndTheAddressToldOfReadyClips) {
  FlowRig rig;
  EXPECT_EQ(rig.flow->confirmURL().absoluteString, "http://127.0.0.1:1/web/rozuva/pellora");
  // An id has to stay one segment of the path: a bare slash would split it and a question mark
  // would start a query. The ids "." and ".." would be resolved as steps within the path and lead
  // to another page, while "..." is an ordinary name and stays as it is.
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"s-1", "http://127.0.0.1:1/web/rozuva/pellora/s-1"},
      {"a/b", "http://127.0.0.1:1/web/rozuva/pellora/a%2Fb"},
      {"x?y", "http://127.0.0.1:1/web/rozuva/pellora/x%3Fy"},
      {".", "http://127.0.0.1:1/web/rozuva/pellora/%2E"},
      {"..", "http://127.0.0.1:1/web/rozuva/pellora/%2E%2E"},
      {"...", "http://127.0.0.1:1/web/rozuva/pellora/..."},
  };
  for (const auto& [id, page] : pages) EXPECT_EQ(rig.flow->sermonURL(id).absoluteString, page);

  // An address needs a precheck, its email flag and a signed-in user. Each is missing in turn: no
  // precheck, then the flag off, and at the end the user gone while the precheck still says true.
  EXPECT_EQ(rig.flow->emailTo(), std::nullopt);
  rig.flow->precheck.set(FlowRig::ready("Grace", false));
  EXPECT_EQ(rig.flow->emailTo(), std::nullopt);
  rig.flow->precheck.set(FlowRig::ready("Grace", true));
  EXPECT_EQ(rig.flow->emailTo(), "ann@example.org");
  rig.who.reset();
  EXPECT_EQ(rig.flow->emailTo(), std::nullopt);
}

}  // namespace

namespace {

// An upload another user left behind is refused by the uploader before anything is sent; the
// flow shows it stopped with the uploader's sentence kept, and discarding removes it.
TEST(ClipsCarryingOn, AnUploadOfAnotherUserIsRefusedAndCanBeDiscarded) {
  // Interrupted would load the upload before its user could be changed, so the setup is repeated
  // here with the changed upload saved before the sender is made.
  FlowRig rig;
  auto other = rig.savedHalfway();
  other.userID = "u2";
  ASSERT_TRUE(rig.store.save(other));
  rig.sender = rig.make();
  rig.flow = Studio::ClipsFlow::make(rig.main, rig.sender, rig.board, rig.outside());
  rig.flow->carryOn();
  rig.settle();
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::stopped));
  // The problem is set, yet the screen is stopped and not a trouble as it is for a failed request
  // with no upload pending, so the upload can still be discarded.
  EXPECT_EQ(rig.sender->problem.get(), Pellora::SermonUploader::otherAccount);
  rig.flow->discard();
  rig.settle();
  EXPECT_EQ(rig.store.read(), std::nullopt);
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(Case::choose));
}

}  // namespace
