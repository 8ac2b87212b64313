/*
 * Drives a ProgramController with operations and compares the effects it calls, and their order,
 * with what is expected. The fixture replaces the clock by the number `now` and the effects by a
 * Recorded, so no time passes unless a test sets `now`, and delayed work runs only when a test
 * calls it. A typical test makes a controller, clears the record of the first apply, sends an
 * operation, and then reads the calls together with the controller's own state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamEngine/Program/ProgramController.h"

namespace {

using namespace ProgramFixtures;
using StreamBase::MixPlan;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;
using StreamEngine::ProgramController;

// The view that presses and drags are sent with; the same drag sent without one is refused.
const SceneCore::ViewMapping screen{1920, 1080};

Op pressAt(double x, double y) {
  return sceneEdit({SceneOperation::PressCase{{x, y}, {}, StackID::scene(SceneID("worship"))}});
}
Op dragTo(double x, double y) { return sceneEdit({SceneOperation::DragCase{{x, y}, {}}}); }
Op release() { return sceneEdit({SceneOperation::ReleaseCase{}}); }

// Every effect the controller calls, in order, as one readable line each, with what they
// were given kept beside.
struct Recorded {
  struct Applied {
    RenderPlan live;
    RenderPlan next;
    MixPlan mix;
  };
  struct Logged {
    Op operation;
    std::optional<Refusal> refusal;
  };
  // Work the controller asked to have done after `seconds`. It is only kept here; a test calls it
  // to play the part of the elapsed delay.
  struct Later {
    double seconds;
    std::function<void()> work;
  };

  // One list across all the effects, since the order between different effects is what many tests
  // check. The vectors below keep the arguments, one entry for each call of their effect.
  std::vector<std::string> calls;
  std::vector<Applied> applied;
  std::vector<Logged> logged;
  std::vector<std::vector<ProgramEvent>> events;
  std::vector<SceneSetup> saved;
  std::vector<Later> later;

  // The lambdas are matched to the members of Effects by position, so their order must follow that
  // struct. They hold `this`: the Recorded must stay where it is for as long as a controller may
  // call them.
  ProgramController::Effects effects() {
    return {
        [this](const Op& operation, const std::optional<Refusal>& refusal) {
          calls.push_back(refusal ? "log refused" : "log");
          logged.push_back({operation, refusal});
        },
        [this](const std::vector<ProgramEvent>& raised) {
          // The count is part of the line, so "events 0" stands for a call with an empty list,
          // which differs from no call at all.
          calls.push_back("events " + std::to_string(raised.size()));
          events.push_back(raised);
        },
        [this](const SceneSetup& setup) {
          calls.push_back("save");
          saved.push_back(setup);
        },
        [this](const RenderPlan& live, const RenderPlan& next, const MixPlan& mix) {
          calls.push_back("apply");
          applied.push_back({live, next, mix});
        },
        [this](double seconds, std::function<void()> work) {
          calls.push_back("after");
          later.push_back({seconds, std::move(work)});
        },
    };
  }
  void clear() {
    calls.clear();
    applied.clear();
    logged.clear();
    events.clear();
    saved.clear();
    later.clear();
  }
};

class ProgramControllerTest : public ::testing::Test {
 protected:
  // The controller reads `now` through the fixture each time it asks for the time, so setting
  // `now` between two sends moves its clock. The tests hold the controller in a local, so it is
  // gone before `recorded` is.
  std::unique_ptr<ProgramController> make(CoreState state = startOf(churchShow()),
                                          SoundPage sound = {}) {
    return std::make_unique<ProgramController>(
        std::move(state), std::move(sound), [this] { return at(now); }, recorded.effects());
  }

  double now = 0;
  Recorded recorded;
};

TEST_F(ProgramControllerTest, HandsTheFirstPlansOverAtOnceAndOnlyChangedOnesLater) {
  const auto controller = make();
  // The constructor itself applies the first plans, before anything is sent; most tests therefore
  // clear the record right after make.
  ASSERT_EQ(recorded.calls, (std::vector<std::string>{"apply"}));
  EXPECT_EQ(recorded.applied[0].live, controller->state().renderPlan(RenderTarget::live()));
  EXPECT_EQ(recorded.applied[0].next.draws, std::vector<StreamBase::Draw>{});
  recorded.clear();

  now = 1;
  EXPECT_EQ(controller->send(putInNext("worship"), std::nullopt), std::nullopt);
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"log", "apply", "events 1"}))
      << "Next changed, the show did not: nothing saved, no fade: no settle";
  EXPECT_EQ(recorded.applied[0].next, controller->state().renderPlan(RenderTarget::next()));
  recorded.clear();

  // A revision of a source no scene shows changes the state but none of the three plans.
  now = 2;
  EXPECT_EQ(controller->send(inputChanged("unused"), std::nullopt), std::nullopt);
  // A performed operation reports its events even when there are none, while apply is left out
  // because live, next and mix are all as before.
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"log", "events 0"}));
  EXPECT_EQ(controller->state().revisions.at(SourceID("unused")), 1);
}

TEST_F(ProgramControllerTest, ARefusedOperationIsOnlyLoggedAndReturned) {
  const auto controller = make();
  recorded.clear();
  // A copy, not a reference: it has to keep the state as it was before the refused cut.
  const CoreState before = controller->state();
  EXPECT_EQ(controller->send(cut(), std::nullopt), Refusal::nothingChanged);
  EXPECT_EQ(controller->state(), before);
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"log refused"}));
  EXPECT_EQ(recorded.logged[0].operation, cut());
  EXPECT_EQ(recorded.logged[0].refusal, Refusal::nothingChanged);
}

TEST_F(ProgramControllerTest, ARunOfDragsIsLoggedOnceAsItsLastDragBeforeTheNextLoggedOperation) {
  const auto controller = make(withLive("notices"));
  recorded.clear();
  ASSERT_EQ(controller->send(pressAt(960, 540), screen), std::nullopt);
  // Each drag replaces the one held back before it: of 970, 990 and 1010 only 1010 reaches the
  // log, and not until the release is logged.
  for (double x : {970.0, 990.0, 1010.0}) {
    ASSERT_EQ(controller->send(dragTo(x, 540), screen), std::nullopt);
  }
  std::vector<std::string> logs;
  for (const auto& call : recorded.calls) {
    // Drags call other effects too, so only the log lines are compared; the prefix catches "log
    // refused" as well.
    if (call.starts_with("log")) logs.push_back(call);
  }
  EXPECT_EQ(logs, std::vector<std::string>{"log"}) << "the press alone so far";

  ASSERT_EQ(controller->send(release(), screen), std::nullopt);
  ASSERT_EQ(recorded.logged.size(), 3u);
  EXPECT_EQ(recorded.logged[0].operation, pressAt(960, 540));
  EXPECT_EQ(recorded.logged[1].operation, dragTo(1010, 540)) << "the last drag of the run";
  EXPECT_EQ(recorded.logged[1].refusal, std::nullopt);
  EXPECT_EQ(recorded.logged[2].operation, release());

  // A refused drag is logged at once, right after a drag still held.
  recorded.clear();
  ASSERT_EQ(controller->send(pressAt(960, 540), screen), std::nullopt);
  ASSERT_EQ(controller->send(dragTo(900, 540), screen), std::nullopt);
  // The same operation as the drag before it, only without a view. The two log entries therefore
  // differ in their refusal alone: none for the held drag, which is written first, and the
  // returned one for this.
  const auto refused = controller->send(dragTo(900, 540), std::nullopt);
  ASSERT_NE(refused, std::nullopt) << "a drag without a view cannot be performed";
  ASSERT_EQ(recorded.logged.size(), 3u);
  EXPECT_EQ(recorded.logged[1].operation, dragTo(900, 540));
  EXPECT_EQ(recorded.logged[1].refusal, std::nullopt);
  EXPECT_EQ(recorded.logged[2].refusal, refused);
}

TEST_F(ProgramControllerTest, AnEditOfTheShowIsSavedOnceAfterItsEvents) {
  const auto controller = make(withLive("worship"));
  recorded.clear();
  const Op rename = sceneEdit({SceneOperation::RenameSceneCase{SceneID("sermon"), "Preaching"}});
  ASSERT_EQ(controller->send(rename, std::nullopt), std::nullopt);
  ASSERT_EQ(recorded.saved.size(), 1u);
  EXPECT_EQ(recorded.saved[0], controller->state().scenes.setup);
  EXPECT_EQ(recorded.calls.back(), "save");
  // The last two calls are the events and then the save, so whoever hears the events does so
  // before the setup is handed on for saving.
  EXPECT_TRUE(recorded.calls[recorded.calls.size() - 2].starts_with("events"));
}

TEST_F(ProgramControllerTest, EveryOperationDuringAFadeAsksToSettleWhenTheFadeIsOver) {
  const auto controller = make(withLive("worship"));
  now = 5;
  ASSERT_EQ(controller->send(putInNext("sermon"), std::nullopt), std::nullopt);
  recorded.clear();
  // `settleAfter` is the end of the fade less the time of sending. A fade of 2 s taken at 10 ends
  // at 12, so an operation at 10.5 waits 1.5 s; at 12.5 the difference would be -0.5, and 0 is
  // asked for instead.
  struct Case {
    double at;
    Op operation;
    double settleAfter;
  };
  const std::vector<Case> cases{
      {10, takeFading(2), 2},
      {10.5, putInNext("notices"), 1.5},
      {12.5, putInNext("worship"), 0},  // over, not yet settled
  };
  for (const Case& c : cases) {
    now = c.at;
    // Cleared for each case, so that a size of 1 means exactly one request for this operation and
    // not one left from an earlier case.
    recorded.later.clear();
    ASSERT_EQ(controller->send(c.operation, std::nullopt), std::nullopt) << c.at;
    ASSERT_EQ(recorded.later.size(), 1u) << c.at;
    EXPECT_DOUBLE_EQ(recorded.later[0].seconds, c.settleAfter) << c.at;
  }

  // The settle ends the fade and hands on Live without its transition.
  recorded.clear();
  // The clock stands at 12.5 and the fade ended at 12, yet it is still in the state: passing time
  // alone does not remove it, the settle does.
  ASSERT_TRUE(controller->state().live.fade.has_value());
  ASSERT_TRUE(controller->state().renderPlan(RenderTarget::live()).transition.has_value());
  controller->settle();
  EXPECT_EQ(controller->state().live.fade, std::nullopt);
  ASSERT_EQ(recorded.applied.size(), 1u);
  EXPECT_EQ(recorded.applied[0].live.transition, std::nullopt);
  EXPECT_EQ(recorded.calls.front(), "apply");
  // Unlike a sent operation, a settle that raises no events does not call the events effect with
  // an empty list.
  for (const auto& call : recorded.calls) EXPECT_NE(call, "events 0") << "only raised events";
  EXPECT_EQ(std::count(recorded.calls.begin(), recorded.calls.end(), "log"), 0)
      << "a settle is neither logged nor saved";

  // With nothing due a settle does nothing.
  recorded.clear();
  controller->settle();
  EXPECT_TRUE(recorded.calls.empty());
}

TEST_F(ProgramControllerTest, ADelayedSettleDoesNothingOnceTheControllerIsGone) {
  auto controller = make(withLive("worship"));
  now = 5;
  ASSERT_EQ(controller->send(putInNext("sermon"), std::nullopt), std::nullopt);
  ASSERT_EQ(controller->send(takeFading(2), std::nullopt), std::nullopt);
  ASSERT_EQ(recorded.later.size(), 1u);
  // Copied out of the record, because clearing `later` below destroys the stored function before
  // it is called.
  auto work = recorded.later[0].work;

  // While it lives, the work settles it once the fade is over.
  now = 7;
  recorded.clear();
  work();
  EXPECT_EQ(controller->state().live.fade, std::nullopt);
  EXPECT_EQ(recorded.calls.front(), "apply");

  now = 8;
  ASSERT_EQ(controller->send(putInNext("notices"), std::nullopt), std::nullopt);
  ASSERT_EQ(controller->send(takeFading(2), std::nullopt), std::nullopt);
  // Taken from the back, since each operation sent during the second fade or before it may have
  // added its own request.
  work = recorded.later.back().work;
  controller.reset();
  recorded.clear();
  // The second fade ran from 8 to 10, so at 11 a settle would be due. The silence that follows
  // thus comes from the controller being gone, not from the work running too early.
  now = 11;
  work();
  EXPECT_TRUE(recorded.calls.empty());
}

TEST_F(ProgramControllerTest, ObserversHearOnlyRealChangesOfStateAndSound) {
  SoundPage page;
  page.sources[SourceID("camA")] = {};
  const auto controller = make(withLive("worship"), page);
  int states = 0;
  int sounds = 0;
  // Registering alone calls neither observer: both counters are still 0 when they are first
  // checked below.
  const auto watchingState = controller->observeState([&](const CoreState&) { ++states; });
  const auto watchingSound = controller->observeSound([&](const SoundPage&) { ++sounds; });
  recorded.clear();

  // Equal to the page the controller was made with, so neither the observer nor apply is called.
  controller->setSound(page);
  EXPECT_EQ(sounds, 0);
  EXPECT_TRUE(recorded.calls.empty()) << "an equal page hands nothing on";

  SoundPage quieter = page;
  quieter.sources[SourceID("camA")].level = 0.5;
  controller->setSound(quieter);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(recorded.calls, std::vector<std::string>{"apply"});
  // The mix is worked out from the state together with the new page. The page is no part of
  // CoreState, which is why the state observer has still counted nothing after this change.
  EXPECT_EQ(recorded.applied[0].mix, controller->state().mixPlan(RenderTarget::live(), quieter));

  EXPECT_EQ(controller->send(cut(), std::nullopt), Refusal::nothingChanged);
  EXPECT_EQ(states, 0);
  ASSERT_EQ(controller->send(putInNext("sermon"), std::nullopt), std::nullopt);
  EXPECT_EQ(states, 1);
}

}  // namespace
