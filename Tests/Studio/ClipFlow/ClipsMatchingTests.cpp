// Opening the clip flow, the clip service's precheck, fingerprints and the look-up of sent
// sermons, on the manual main queue with the service's answers held.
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

TEST(ClipsMatching, AnOlderPrechecksAnswerOrFailureIsDropped) {
  // One success and three kinds of failure, because each would leave a different trace if it were
  // let through: another name, the offline flag or a trouble on the screen.
  const std::vector<BrevaneWeb::WebResult<Pellora::Precheck>> olderAnswers = {
      FlowRig::ready("Old name"),
      BrevaneWeb::failedWith(Problem::offline),
      BrevaneWeb::failedWith(Problem(Problem::Kind::refused, "Confirm.", "email_unconfirmed")),
      BrevaneWeb::failedWith(Problem::expired),
  };
  for (const auto& older : olderAnswers) {
    FlowRig rig;
    // With the step unset the flow shows the welcome screen even after an expired session, which
    // would hide a failure wrongly let through. Choose makes it visible.
    ClipsFlowPeer::step(*rig.flow, ClipsStep::choose);
    rig.flow->refresh();
    rig.flow->refresh();
    ASSERT_EQ(rig.prechecks.size(), 2u);
    // Taking the first request out of the queue lets answerPrecheck() answer the second one first.
    // The older answer then arrives last, which is the order that could overwrite the newer.
    auto first = std::move(rig.prechecks.front());
    rig.prechecks.pop_front();
    rig.answerPrecheck(FlowRig::ready("Grace"));
    first.second(older);
    EXPECT_EQ(rig.flow->precheck.get(), FlowRig::ready("Grace"));
    EXPECT_FALSE(rig.flow->offline.get());
    EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(ClipsScreen::Case::choose));
  }
}

TEST(ClipsMatching, AnAnswerForAChurchNoLongerChosenIsDropped) {
  FlowRig rig;
  ClipsFlowPeer::step(*rig.flow, ClipsStep::choose);
  rig.flow->refresh();
  // The church changes while the request is out, so its failure says nothing about "c2" and must
  // not mark the flow offline.
  rig.sender->churchID.set("c2");
  rig.answerPrecheck(BrevaneWeb::failedWith(Problem::offline));
  EXPECT_FALSE(rig.flow->offline.get());
  EXPECT_EQ(rig.flow->precheck.get(), std::nullopt);
}

TEST(ClipsMatching, PrecheckFailuresSetOfflineUnconfirmedAndSignIn) {
  FlowRig rig;
  rig.flow->refresh();
  rig.answerPrecheck(FlowRig::ready("Grace", true));
  rig.flow->refresh();
  rig.answerPrecheck(BrevaneWeb::failedWith(Problem::offline));
  EXPECT_TRUE(rig.flow->offline.get());
  EXPECT_EQ(rig.flow->precheck.get(), FlowRig::ready("Grace", true));  // kept
  EXPECT_EQ(rig.flow->emailTo(), "ann@example.org");

  rig.flow->refresh();
  rig.answerPrecheck(BrevaneWeb::failedWith(Problem::expired));
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(ClipsScreen::Case::welcome));  // not started
  ClipsFlowPeer::step(*rig.flow, ClipsStep::choose);
  rig.flow->refresh();
  rig.answerPrecheck(BrevaneWeb::failedWith(Problem(Problem::Kind::refused, "Confirm.", "email_unconfirmed")));
  // The offline failure above kept the last precheck and its address. After the refusal neither
  // the flag nor the old precheck is left.
  EXPECT_FALSE(rig.flow->offline.get());
  EXPECT_EQ(rig.flow->precheck.get(), std::nullopt);
  EXPECT_EQ(rig.flow->screen(),
            ClipsScreen::troubled(ClipsTrouble::of(ClipsTrouble::Case::emailUnconfirmed)));
  rig.flow->refresh();
  rig.answerPrecheck(BrevaneWeb::failedWith(Problem::expired));
  // A good answer does not lift the sign-in trouble: the screen checked below still shows it.
  rig.flow->refresh();
  rig.answerPrecheck(FlowRig::ready());
  EXPECT_EQ(rig.flow->screen(), ClipsScreen::troubled(ClipsTrouble::of(ClipsTrouble::Case::signIn)));
}

TEST(ClipsMatching, TheFirstOpenGoesStraightToChooseOnlyWithMarks) {
  {
    FlowRig rig;
    rig.flow->open();
    rig.settle();
    EXPECT_EQ(rig.flow->screen(), ClipsScreen::of(ClipsScreen::Case::welcome));
  }
  {
    FlowRig rig;
    rig.mark(FlowRig::sermon("fp-a"));
    rig.flow->open();
    // Checked without settling the queue: the marks are already known, so open() sets the step
    // before it returns.
    EXPECT_EQ(rig.flow->step(), ClipsStep::choose);
  }
  {  // The look-up brings the marks in while the step is still unset.
    FlowRig rig;
    const auto service = rig.service("Morning Service 2026-12-27 10.30.00", {"Morning Service 2026-12-27 10.30.00.mp4"});
    // Fingerprints are looked up by file name, so the key has to match the part's name for the
    // look-up to ask about "fp-a".
    rig.prints["Morning Service 2026-12-27 10.30.00.mp4"] = "fp-a";
    bool opened = false;
    rig.flow->open([&] { opened = true; });
    rig.settle();
    rig.answerPrecheck(FlowRig::ready());
    ASSERT_EQ(rig.board->services.get().size(), 1u);
    ASSERT_EQ(rig.board->services.get()[0].parts.size(), 1u);
    EXPECT_EQ(rig.board->services.get()[0].parts[0].url, service.parts[0].url);
    ASSERT_EQ(rig.lookUps.size(), 1u);
    EXPECT_EQ(rig.lookUps.front().first.fingerprints, std::vector<std::string>{"fp-a"});
    // The precheck and the look-up are both held and are answered in that order. Only after the
    // second are the callback and the step checked.
    rig.answerLookUp(std::vector<Pellora::SentSermon>{FlowRig::sermon("fp-a")});
    EXPECT_TRUE(opened);
    EXPECT_EQ(rig.flow->step(), ClipsStep::choose);
    EXPECT_EQ(rig.flow->sent(service).size(), 1u);
    // The service's only part now counts as sent, so it is no longer offered for clips.
    EXPECT_FALSE(rig.flow->canMakeClips(service));
    // A later open never touches the step.
    ClipsFlowPeer::step(*rig.flow, std::nullopt);
    // The marks are still there, so an open that chose the step again would set choose.
    rig.flow->open();
    rig.settle();
    EXPECT_EQ(rig.flow->step(), std::nullopt);
  }
}

TEST(ClipsMatching, SignedOutOpensWithoutAskingTheService) {
  FlowRig rig;
  rig.who.reset();
  rig.service("Morning Service 2026-12-27 10.30.00", {"Morning Service 2026-12-27 10.30.00.mp4"});
  // Gives the recording a fingerprint, so the missing look-up comes from being signed out and not
  // from having nothing to ask about.
  rig.prints["Morning Service 2026-12-27 10.30.00.mp4"] = "fp-a";
  bool opened = false;
  rig.flow->open([&] { opened = true; });
  rig.settle();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(rig.prechecks.empty());
  EXPECT_TRUE(rig.lookUps.empty());
  EXPECT_TRUE(rig.flow->sentSermons().empty());
  // The board still finds the recordings, as that needs no account.
  EXPECT_EQ(rig.board->services.get().size(), 1u);
}

TEST(ClipsMatching, OneLookUpAsksAboutTheFirstTwoHundredFingerprints) {
  FlowRig rig;
  std::vector<std::string> names;
  for (int n = 0; n < 250; ++n) {
    names.push_back("Service " + std::to_string(n) + ".mp4");
    rig.prints[names.back()] = "fp-" + std::to_string(n);
  }
  auto service = rig.service("many", names);
  // A copy of the first file shares its fingerprint and is asked about once.
  auto copy = rig.service("copy", {"Copy.mp4"});
  rig.prints["Copy.mp4"] = "fp-0";
  // The parts now run fp-0, fp-0, fp-1 and so on. Duplicates have to go before the limit is
  // applied: 200 distinct prints end at fp-199, while cutting the list at 200 parts first would
  // end it at fp-198 with only 199 left.
  service.parts.insert(service.parts.begin() + 1, copy.parts.front());
  rig.board->services.set({service});
  rig.flow->refresh();
  rig.answerPrecheck(FlowRig::ready());
  ASSERT_EQ(rig.lookUps.size(), 1u);
  const auto& asked = rig.lookUps.front().first.fingerprints;
  ASSERT_EQ(asked.size(), 200u);
  EXPECT_EQ(asked.front(), "fp-0");
  EXPECT_EQ(asked[1], "fp-1");
  EXPECT_EQ(asked.back(), "fp-199");
  // One mark answers for both files, since a sending is matched by fingerprint and not by path.
  rig.answerLookUp(std::vector<Pellora::SentSermon>{FlowRig::sermon("fp-0")});
  EXPECT_EQ(rig.flow->sent(copy.parts.front().url).size(), 1u);
  EXPECT_EQ(rig.flow->sent(service.parts.front().url).size(), 1u);
}

TEST(ClipsMatching, CanMakeClipsAndThePartOfAService) {
  FlowRig rig;
  auto service = rig.service("s", {"one.mp4", "two.mp4", "three.mp4"});
  rig.board->services.set({service});
  EXPECT_EQ(rig.flow->part(service), service.parts[0].url);  // no lengths known
  // Lengths of 10, 30 and 30 pick the second part: the longest wins, and of two equal ones the
  // earlier.
  rig.board->lengths.set({{service.parts[0].url, 10}, {service.parts[1].url, 30},
                          {service.parts[2].url, 30}});
  EXPECT_EQ(rig.flow->part(service), service.parts[1].url);
  EXPECT_TRUE(rig.flow->canMakeClips(service));

  auto live = rig.service("live", {"live.mp4"}, true);
  EXPECT_FALSE(rig.flow->canMakeClips(live));
  rig.sender->phase.set(Studio::SermonSender::Phase::uploading());
  EXPECT_FALSE(rig.flow->canMakeClips(service));
  // The phase goes back to choosing before the upload is made pending, so that each of the two is
  // shown to block new clips by itself.
  rig.sender->phase.set(Studio::SermonSender::Phase::choosing());
  rig.savedHalfway();
  rig.sender->pending.set(rig.store.read());
  EXPECT_FALSE(rig.flow->canMakeClips(service));
}

TEST(ClipsMatching, AFailedLookUpLeavesTheMarksAndStopsAskingAllTheSame) {
  FlowRig rig;
  rig.service("s", {"a.mp4"});
  rig.prints["a.mp4"] = "fp-a";
  rig.sender->load();
  rig.flow->select(rig.folder / "Recordings" / "a.mp4");
  ASSERT_EQ(rig.lookUps.size(), 1u);
  rig.answerLookUp(BrevaneWeb::failedWith(Problem::offline));
  EXPECT_TRUE(rig.flow->sentSermons().empty());
  // A failure has to end the matching as an answer does, or the flow would go on reporting a
  // look-up that is over.
  EXPECT_FALSE(rig.flow->isMatching.get());
}

}  // namespace
