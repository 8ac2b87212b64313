// The clip flow's one screen and its step, derived from the flow's state and the sender's.
#include <gtest/gtest.h>

#include <functional>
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
using TroubleCase = ClipsTrouble::Case;

// Its message is reused in the expected screens below, so the rows hold whatever wording the
// offline problem has.
const Problem noConnection = Problem::offline;
// The flow turns this refusal into the "not allowed" trouble and leaves out its own message, "Not
// yours.", so the rows using it expect a church's name instead.
const Problem forbidden{Problem::Kind::refused, "Not yours.", "forbidden"};

// The row's sender is already made when this runs, so the half-sent upload is saved on disk first
// and then read back into the sender's pending value by hand.
void pending(FlowRig& rig) {
  rig.savedHalfway();
  rig.sender->pending.set(rig.store.read());
}
// A range of 300 s stands for a recording whose length was read. Without it the same offline
// problem shows as unreadable instead of failed.
void readable(FlowRig& rig) { rig.sender->range.set(Pellora::TrimRange(300)); }

// Each row sets up one state and names the screen and the step it must give. Rows that set several
// things at once show which rule wins, so a changed order of rules in the flow fails here even
// when each rule still works alone.
TEST(ClipsScreen, EachRuleGivesItsScreenAndStep) {
  struct Row {
    const char* what;
    std::function<void(FlowRig&)> arrange;
    ClipsScreen screen;
    std::optional<ClipsStep> step;
  };
  auto& peer = ClipsFlowPeer::step;
  const auto troubled = [](TroubleCase which) { return ClipsScreen::troubled(ClipsTrouble::of(which)); };
  const std::vector<Row> rows = {
      {"not started", [](FlowRig&) {}, ClipsScreen::of(Case::welcome), std::nullopt},
      {"not started, unconfirmed, a trouble, not allowed",
       [](FlowRig& rig) {
         // A refusal, an unconfirmed address and a trouble are all set, but no step is. A flow
         // without a step shows the welcome screen whatever else it holds.
         ClipsFlowPeer::unconfirmed(*rig.flow);
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::of(TroubleCase::stillRecording));
         rig.flow->precheck.set(Pellora::Precheck{"not_allowed", "Grace", false, false});
       },
       ClipsScreen::of(Case::welcome), std::nullopt},
      {"uploading, whatever the flow holds",
       [&](FlowRig& rig) {
         // The sender's phase wins over everything in the flow: the stored step is check, yet the
         // step reported is sending.
         peer(*rig.flow, ClipsStep::check);
         ClipsFlowPeer::unconfirmed(*rig.flow);
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::failed("x"));
         rig.sender->phase.set(Phase::uploading());
       },
       ClipsScreen::of(Case::sending), ClipsStep::sending},
      {"preparing", [](FlowRig& rig) { rig.sender->phase.set(Phase::preparing()); },
       ClipsScreen::of(Case::sending), ClipsStep::sending},
      {"sent", [](FlowRig& rig) { rig.sender->phase.set(Phase::sent("s-9")); },
       ClipsScreen::done("s-9"), std::nullopt},
      {"pending from before, step and trouble set",
       [&](FlowRig& rig) {
         // An upload left from before hides both the trouble and the stored step, so the step
         // reported is none, not trim.
         pending(rig);
         peer(*rig.flow, ClipsStep::trim);
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::failed("x"));
         ClipsFlowPeer::unconfirmed(*rig.flow);
       },
       ClipsScreen::of(Case::interrupted), std::nullopt},
      {"pending begun here", [](FlowRig& rig) { pending(rig); ClipsFlowPeer::sentHere(*rig.flow); },
       ClipsScreen::of(Case::stopped), ClipsStep::sending},
      {"pending begun here, no connection",
       [](FlowRig& rig) {
         // A lost connection adds nothing to the stopped screen. Compare the next two rows, where
         // the operator has something else to settle before carrying on.
         pending(rig);
         ClipsFlowPeer::sentHere(*rig.flow);
         rig.sender->problem.set(noConnection);
       },
       ClipsScreen::of(Case::stopped), ClipsStep::sending},
      {"pending begun here, signed out",
       [](FlowRig& rig) {
         // Being signed out does replace the stopped screen, because the upload was begun here.
         pending(rig);
         ClipsFlowPeer::sentHere(*rig.flow);
         rig.sender->problem.set(Problem::signedOut);
       },
       troubled(TroubleCase::signIn), ClipsStep::sending},
      {"pending begun here, forbidden, named from the identity",
       [](FlowRig& rig) {
         // No precheck is set, so the name can come only from the identity, where the rig lists
         // "c2" as Hope.
         pending(rig);
         ClipsFlowPeer::sentHere(*rig.flow);
         rig.sender->churchID.set("c2");
         rig.sender->problem.set(forbidden);
       },
       ClipsScreen::troubled(ClipsTrouble::notAllowed("Hope")), ClipsStep::sending},
      {"pending not begun here, signed out",
       [](FlowRig& rig) {
         // The same problem as two rows up, but without the mark that the upload was begun here,
         // so it stays hidden behind the interrupted screen.
         pending(rig);
         rig.sender->problem.set(Problem::signedOut);
       },
       ClipsScreen::of(Case::interrupted), std::nullopt},
      {"unconfirmed over a trouble",
       [&](FlowRig& rig) {
         // Both are set and the unconfirmed address wins; the step stays the stored one.
         peer(*rig.flow, ClipsStep::choose);
         ClipsFlowPeer::unconfirmed(*rig.flow);
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::failed("x"));
       },
       troubled(TroubleCase::emailUnconfirmed), ClipsStep::choose},
      {"a trouble as stored, not named",
       [&](FlowRig& rig) {
         // A trouble stored in the flow is shown unchanged, even with an empty name. Names are
         // filled in only for a refusal that comes from the sender's problem.
         peer(*rig.flow, ClipsStep::trim);
         ClipsFlowPeer::trouble(*rig.flow, ClipsTrouble::notAllowed(""));
       },
       ClipsScreen::troubled(ClipsTrouble::notAllowed("")), ClipsStep::trim},
      {"a problem with no length read",
       [&](FlowRig& rig) {
         // The range is never set here, so the problem is taken to mean that the recording could
         // not be read.
         peer(*rig.flow, ClipsStep::trim);
         rig.sender->problem.set(noConnection);
       },
       troubled(TroubleCase::unreadable), ClipsStep::trim},
      {"a problem with a length",
       [&](FlowRig& rig) {
         peer(*rig.flow, ClipsStep::check);
         readable(rig);
         rig.sender->problem.set(noConnection);
       },
       ClipsScreen::troubled(ClipsTrouble::failed(noConnection.message)), ClipsStep::check},
      {"a problem with no length after sending here",
       [&](FlowRig& rig) {
         // Still no length, but sending was begun here, so the problem is a failed sending and not
         // an unreadable file. The step moves from check to sending as well.
         peer(*rig.flow, ClipsStep::check);
         ClipsFlowPeer::sentHere(*rig.flow);
         rig.sender->problem.set(noConnection);
       },
       ClipsScreen::troubled(ClipsTrouble::failed(noConnection.message)), ClipsStep::sending},
      {"forbidden, named from the precheck",
       [&](FlowRig& rig) {
         // The precheck's name is used: "Grace Chapel" is not in the rig's identity, which knows
         // only Grace and Hope.
         peer(*rig.flow, ClipsStep::check);
         readable(rig);
         rig.flow->precheck.set(FlowRig::ready("Grace Chapel"));
         rig.sender->problem.set(forbidden);
       },
       ClipsScreen::troubled(ClipsTrouble::notAllowed("Grace Chapel")), ClipsStep::check},
      {"forbidden, an unknown church",
       [&](FlowRig& rig) {
         // "elsewhere" is in neither the identity nor a precheck, so the general words "your
         // church" stand in for the name.
         peer(*rig.flow, ClipsStep::check);
         readable(rig);
         rig.sender->churchID.set("elsewhere");
         rig.sender->problem.set(forbidden);
       },
       ClipsScreen::troubled(ClipsTrouble::notAllowed("your church")), ClipsStep::check},
      {"the precheck refuses",
       [&](FlowRig& rig) {
         // The refusal comes from the precheck alone; the sender has no problem in this row.
         peer(*rig.flow, ClipsStep::choose);
         rig.flow->precheck.set(Pellora::Precheck{"not_allowed", "Grace", false, false});
       },
       ClipsScreen::troubled(ClipsTrouble::notAllowed("Grace")), ClipsStep::choose},
      {"an unknown precheck verdict lets the flow on",
       [&](FlowRig& rig) {
         // Apart from the verdict's text this precheck equals the refusing one above, so the text
         // decides and not the two false flags.
         peer(*rig.flow, ClipsStep::trim);
         rig.flow->precheck.set(Pellora::Precheck{"pending_review", "Grace", false, false});
       },
       ClipsScreen::of(Case::trim), ClipsStep::trim},
      {"a chosen file sent before",
       [&](FlowRig& rig) {
         // Three things must agree for a match: the sender's church is the one the mark is filed
         // under, "c1" by default, the file is selected, and its fingerprint is the mark's.
         peer(*rig.flow, ClipsStep::choose);
         rig.sender->churchID.set("c1");
         rig.mark(FlowRig::sermon("fp-a"));
         rig.flow->selected.set(rig.folder / "a.mp4");
         ClipsFlowPeer::fingerprint(*rig.flow, rig.folder / "a.mp4", "fp-a");
       },
       ClipsScreen::alreadySent(FlowRig::sermon("fp-a")), ClipsStep::choose},
      {"a chosen file sent before, whose fingerprint is not known",
       [&](FlowRig& rig) {
         // The row above without the fingerprint: the mark is there, but nothing ties the file to
         // it yet.
         peer(*rig.flow, ClipsStep::choose);
         rig.sender->churchID.set("c1");
         rig.mark(FlowRig::sermon("fp-a"));
         rig.flow->selected.set(rig.folder / "a.mp4");
       },
       ClipsScreen::of(Case::choose), ClipsStep::choose},
      {"a chosen file sent before, another part",
       [&](FlowRig& rig) {
         // The mark still matches, but the operator's choice to send another part lets the flow go
         // on to the trim.
         peer(*rig.flow, ClipsStep::trim);
         rig.sender->churchID.set("c1");
         rig.mark(FlowRig::sermon("fp-a"));
         rig.flow->selected.set(rig.folder / "a.mp4");
         ClipsFlowPeer::fingerprint(*rig.flow, rig.folder / "a.mp4", "fp-a");
         ClipsFlowPeer::anotherPart(*rig.flow);
       },
       ClipsScreen::of(Case::trim), ClipsStep::trim},
      {"a chosen file sent before, anyway",
       [&](FlowRig& rig) {
         peer(*rig.flow, ClipsStep::check);
         rig.sender->churchID.set("c1");
         rig.mark(FlowRig::sermon("fp-a"));
         rig.flow->selected.set(rig.folder / "a.mp4");
         ClipsFlowPeer::fingerprint(*rig.flow, rig.folder / "a.mp4", "fp-a");
         ClipsFlowPeer::anyway(*rig.flow);
       },
       ClipsScreen::of(Case::check), ClipsStep::check},
      {"step sending shows choose", [&](FlowRig& rig) { peer(*rig.flow, ClipsStep::sending); },
       ClipsScreen::of(Case::choose), ClipsStep::choose},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a new rig, because the peer's changes would otherwise carry over into the next
    // row.
    FlowRig rig;
    row.arrange(rig);
    EXPECT_EQ(rig.flow->screen(), row.screen);
    EXPECT_EQ(rig.flow->currentStep(), row.step);
  }
}

// This mapping sees only the problem, so a refusal gets an empty name here. The screen puts the
// name in afterwards, as the forbidden rows above show.
TEST(ClipsScreen, TroublesFromProblems) {
  EXPECT_EQ(Studio::ClipsFlow::troubleOf(Problem::expired), ClipsTrouble::of(TroubleCase::signIn));
  EXPECT_EQ(Studio::ClipsFlow::troubleOf(forbidden), ClipsTrouble::notAllowed(""));
  EXPECT_EQ(Studio::ClipsFlow::troubleOf(noConnection), ClipsTrouble::failed(noConnection.message));
}

}  // namespace
