/*
 * Drives the Sunday automation through a service at 10:30 and checks its three prompts: the
 * countdown put on air, the question whether to go live and the reminder to stop. Some tests start
 * its regular passes and move the manual queue's time on, others call tick with a chosen moment
 * and need no clock. What it did is read from the operations sent, the live side of the show, and
 * its question and reminder. Each prompt comes once for a service, so a test that needs one again
 * builds a new automation, which has no memory of the last.
 */
#include "Studio/Setup/SundayAutomatic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;
using SceneCore::Refusal;
using Studio::SundayAutomatic;

// The number is the plan's setting and not the time gone by: a service that goes live at 12:10
// gets these same words.
const std::string remindedAfter90 =
    "The service started 90 minutes ago. End the stream when it is over.";

// The automation over the Sunday actions, every prompt on for Sundays at 10:30 in New York,
// with a countdown in the church's third part. Its clock is the manual main queue's, read from
// the moment a test starts it at.
class SundayAutomaticTest : public SundayActionsTest {
 protected:
  void SetUp() override {
    SundayActionsTest::SetUp();
    launch();
    perform(SceneOperation{SceneOperation::AddGraphicCase{
        SceneCore::GraphicKind::countdown, SceneID("notices"), LayerID("notices-countdown")}});
    // The minute counts are left at the plan's own defaults. The tests below see them as 10
    // minutes before the start, so 10:20, and 90 after it, so 12:00.
    sunday->edit([](SundayPlan& plan) {
      plan.start = SundayPlan::Start{1, 10, 30};
      plan.startsCountdown = true;
      plan.asksToGoLive = true;
      plan.remindsToStop = true;
    });
    build(send);
  }
  // The automation was built over the session and the Sunday actions, which the base tear-down
  // destroys, so it has to go first.
  void TearDown() override {
    automatic.reset();
    SundayActionsTest::TearDown();
  }

  // Replaces any earlier automation and with it the record of which prompts were already given.
  // The clock's closure reads origin and started when it is called, so startAt can set them after
  // the build.
  void build(Studio::Send sending) {
    automatic = std::make_unique<SundayAutomatic>(
        *sunday, *session, controller(), std::move(sending), main,
        [this] { return origin.advanced(main.now().seconds() - started); });
  }

  // The clock shows that moment now, and passes come every second from here.
  void startAt(Platform::Date at) {
    // Both halves of the clock are set before start, so that the first pass already sees the right
    // moment.
    origin = at;
    started = main.now().seconds();
    automatic->start();
  }
  // Lets the passes run until the clock shows that moment.
  void runUntil(Platform::Date at) {
    // Advances by what is still missing. From a start at 10:19:50, running to 10:19:59 advances 9
    // seconds, and then running to 10:20 advances 10 less the 9 already gone, so 1.
    main.advance(at.seconds(origin) - (main.now().seconds() - started));
  }

  // A failed assertion in a helper leaves the helper only, and the test that called it goes on.
  void goLive() { ASSERT_EQ(runner->goLive({"Sunday", true, {}, {}, false}), std::nullopt); }
  void end() {
    // Ending is not finished when the call returns. The wait lets the queue run until there is no
    // open run, so that a later goLive starts from a closed one.
    runner->end();
    ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return !runner->run(); }));
  }

  // That time on Sunday 3 March 2024 in New York.
  static Platform::Date sundayAt(int hour, int minute, int second = 0) {
    return newYork(3, 3, hour, minute).advanced(second);
  }

  std::unique_ptr<SundayAutomatic> automatic;
  Platform::Date origin;
  double started = 0;
};

TEST_F(SundayAutomaticTest, TheCountdownGoesOnAirOnceAtItsMinute) {
  // Starting ten seconds early shows that passes before 10:20 send nothing.
  startAt(sundayAt(10, 19, 50));
  runUntil(sundayAt(10, 19, 59));
  EXPECT_TRUE(sent.empty());
  runUntil(sundayAt(10, 20));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"putInNext", "take"}));
  EXPECT_EQ(sent.back(),
            (ProgramOperation{ProgramOperation::TakeCase{SceneCore::SceneTransition::fade(1)}}));
  // The minute gives the one-second fade time to finish, and the passes in it must not take the
  // countdown again.
  runUntil(sundayAt(10, 21));
  EXPECT_EQ(state().live.side.composition.scene, SceneID("notices"));

  // The operator takes another part before the start: the countdown is not brought back.
  live("worship");
  sent.clear();
  runUntil(sundayAt(10, 29, 59));
  EXPECT_TRUE(sent.empty());
}

TEST_F(SundayAutomaticTest, ACountdownAlreadyLiveIsLeftThere) {
  live("notices");
  sent.clear();
  startAt(sundayAt(10, 19, 59));
  runUntil(sundayAt(10, 31));
  EXPECT_TRUE(sent.empty());
}

// A take after a refused put would put whatever the operator has in Next on air unplanned; a
// put that changes nothing finds the countdown already waiting in Next, ready to be taken.
TEST_F(SundayAutomaticTest, TheTakeFollowsOnlyAPutThatWasDoneOrFoundTheCountdownInNext) {
  const Studio::Send refusingPuts = [this](const ProgramOperation& operation) {
    if (std::holds_alternative<ProgramOperation::PutInNextCase>(operation.value)) {
      sent.push_back(operation);
      return std::optional<Refusal>(Refusal::notAvailable);
    }
    return send(operation);
  };
  // Worship waits in Next, so a take that wrongly followed the refused put would show it on air.
  putInNext("worship");
  build(refusingPuts);
  sent.clear();
  automatic->tick(sundayAt(10, 20));
  EXPECT_EQ(sentNames(), std::vector<std::string>{"putInNext"});
  EXPECT_NE(state().live.side.composition.scene, SceneID("worship"));

  // The countdown's part is in Next already, so the automation's own put changes nothing and the
  // take must still follow.
  putInNext("notices");
  build(send);
  sent.clear();
  automatic->tick(sundayAt(10, 20));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"putInNext", "take"}));
  main.advance(2);
  EXPECT_EQ(state().live.side.composition.scene, SceneID("notices"));
}

TEST_F(SundayAutomaticTest, TheQuestionComesInTheTenMinutesFromTheStartWhileNothingIsLive) {
  startAt(sundayAt(10, 29, 59));
  EXPECT_FALSE(automatic->isAskingToGoLive());
  runUntil(sundayAt(10, 30));
  EXPECT_TRUE(automatic->isAskingToGoLive());
  // The operator's answer. The passes up to 10:39:59 are still within the ten minutes, yet they
  // may not ask again.
  automatic->setAskingToGoLive(false);
  runUntil(sundayAt(10, 39, 59));
  EXPECT_FALSE(automatic->isAskingToGoLive()) << "once for the service";
}

TEST_F(SundayAutomaticTest, TheQuestionWaitsForALiveServiceToEndButNotPastTenMinutes) {
  goLive();
  startAt(sundayAt(10, 29));
  runUntil(sundayAt(10, 34, 59));
  EXPECT_FALSE(automatic->isAskingToGoLive());
  end();
  automatic->tick(sundayAt(10, 35));
  EXPECT_TRUE(automatic->isAskingToGoLive());

  // The new automation has not asked yet, so only the time can keep it quiet: the ten minutes
  // include 10:30 and leave out 10:40.
  build(send);
  automatic->tick(sundayAt(10, 40));
  EXPECT_FALSE(automatic->isAskingToGoLive());
}

TEST_F(SundayAutomaticTest, TheReminderComesWhileLiveFromItsMinuteUntilTwoHoursAfterTheStart) {
  struct Case {
    const char* name;
    Platform::Date liveFrom;
    Platform::Date at;
    std::optional<std::string> reminder;
  };
  // The reminder's time includes 12:00 and leaves out 12:30. The third case joins late, at 12:10,
  // and is still reminded.
  const std::vector<Case> cases = {
      {"a second early", sundayAt(10, 30), sundayAt(11, 59, 59), std::nullopt},
      {"at its minute", sundayAt(10, 30), sundayAt(12, 0), remindedAfter90},
      {"live only at 12:10", sundayAt(12, 10), sundayAt(12, 10), remindedAfter90},
      {"two hours after the start", sundayAt(10, 30), sundayAt(12, 30), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(send);
    // A pass one second before going live. In the 12:10 case it comes after the reminder's minute
    // with nothing live, and it must not use the reminder up.
    automatic->tick(c.liveFrom.advanced(-1));
    EXPECT_EQ(automatic->reminder(), std::nullopt) << "nothing live";
    goLive();
    automatic->tick(c.at);
    EXPECT_EQ(automatic->reminder(), c.reminder);
    end();
  }
  build(send);
  goLive();
  automatic->tick(sundayAt(12, 0));
  automatic->setReminder(std::nullopt);
  automatic->tick(sundayAt(12, 5));
  EXPECT_EQ(automatic->reminder(), std::nullopt) << "once for the service";
  end();
}

TEST_F(SundayAutomaticTest, MinuteCountsOfAnySizeAndMomentsThatAreNoneNeverOverflow) {
  // Turned into seconds, these counts would not fit in 64 bits, so the sums over them have to cope
  // with that.
  sunday->edit([](SundayPlan& plan) {
    plan.countdownMinutes = std::numeric_limits<std::int64_t>::max();
    plan.remindAfterMinutes = std::numeric_limits<std::int64_t>::max();
  });
  goLive();
  // 12:29 is within the two hours after the start, so a reminder whose sum had wrapped round could
  // show here.
  automatic->tick(sundayAt(12, 29));
  EXPECT_EQ(automatic->reminder(), std::nullopt);
  sent.clear();
  automatic->tick(sundayAt(8, 31));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"putInNext", "take"}))
      << "countless minutes before the start: the countdown is due at once";
  end();

  sent.clear();
  build(send);
  for (const double none : {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()}) {
    automatic->tick(Platform::Date{none});
    EXPECT_EQ(automatic->when(10, true, Platform::Date{none}), std::nullopt);
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(automatic->isAskingToGoLive());
}

TEST_F(SundayAutomaticTest, TheMomentsInWords) {
  // The day before the service, so the words give the time of the service to come and not of the
  // day asked about.
  const Platform::Date saturday = sundayAt(9, 0).advanced(-86400);
  EXPECT_EQ(automatic->when(10, true, saturday), "At 10:20\u202fAM, 10 minutes before");
  EXPECT_EQ(automatic->when(0, true, saturday), "At 10:30\u202fAM");
  EXPECT_EQ(automatic->when(90, false, saturday), "At 12:00\u202fPM, 90 minutes after the start");
  sunday->edit([](SundayPlan& plan) { plan.start.reset(); });
  EXPECT_EQ(automatic->when(10, true, saturday), std::nullopt);
}

// 10 March 2024: New York's clocks go from 02:00 to 03:00, so 10:20 is nine hours after
// midnight, not ten.
TEST_F(SundayAutomaticTest, TheCountdownKeepsToTheWallClockOnTheDayTheClocksChange) {
  // Ten hours and twenty minutes counted from that midnight would be 11:20 on the clock, and the
  // second pass would then send nothing.
  automatic->tick(newYork(3, 10, 10, 19).advanced(59));
  EXPECT_TRUE(sent.empty());
  automatic->tick(newYork(3, 10, 10, 20));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"putInNext", "take"}));
}

}  // namespace
