/*
 * Checks the Sunday plan as the rig keeps it: edits last from one opening to the next, a chosen
 * picture is copied, and a countdown that is due goes live through the once-a-second work. The
 * plan is edited in a first opening and then met by a second one on the same store, opened with or
 * without that work. The countdown tests move the main queue by hand, while the plan's start is
 * taken from the computer's real clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "StreamEngine/Runner/HostCalendar.h"
#include "Studio/Setup/SundayPlan.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using Studio::SundayPlan;

class RigSundayTest : public RigTest {
 protected:
  // With everySecond left false the rig opens without its once-a-second work, so advancing the
  // main queue prompts nothing.
  void reopen(bool everySecond = false) {
    rig->shutdown();
    rig.reset();
    open(churchInputs(), everySecond);
  }

  // A plan whose service begins five minutes from now on this computer's clock, with the
  // countdown put on air ten minutes before it.
  static SundayPlan countdownDue() {
    const SceneCore::Calendar calendar = StreamEngine::hostCalendar();
    const Platform::Date soon = Platform::Date::now().advanced(5 * 60);
    SundayPlan plan;
    // Weekday, hour and minute are all taken from the later moment, so the plan stays right across
    // midnight: on a Saturday at 23:58 it begins on Sunday at 00:03. The countdown, due ten
    // minutes earlier, was then due at 23:53 and is already waiting.
    plan.start = SundayPlan::Start{*calendar.weekday(soon), calendar.hour(soon),
                                   calendar.minute(soon)};
    plan.startsCountdown = true;
    return plan;
  }

  // The first part of the starting order of service holds its countdown.
  SceneID countdownPart() const { return rig->scenes().front().id; }
};

TEST_F(RigSundayTest, ThePlanAnEarlierOpeningEditedIsTheOneTheNextOpeningHolds) {
  open();
  rig->sunday().edit([](SundayPlan& plan) { plan.title = "Easter morning"; });
  EXPECT_EQ(rig->said(), std::nullopt);

  reopen();
  EXPECT_EQ(rig->sunday().plan().title, "Easter morning");
  EXPECT_TRUE(rig->sunday().isPlanWritable());
}

TEST_F(RigSundayTest, AChosenThumbnailIsCopiedIntoTheApplicationsThumbnailsFolder) {
  open();
  const std::filesystem::path chosen = folder / "welcome.png";
  std::ofstream(chosen) << "picture";
  rig->sunday().setThumbnail(Platform::Url::fromFilePath(chosen));
  EXPECT_EQ(rig->said(), std::nullopt);
  ASSERT_TRUE(rig->sunday().plan().thumbnail);
  // Compares the folder alone; the name given to the copy is left open.
  EXPECT_EQ(std::filesystem::path(*rig->sunday().plan().thumbnail).parent_path(),
            folders.root / "Thumbnails");
  EXPECT_TRUE(rig->sunday().thumbnail());
}

TEST_F(RigSundayTest, EverySecondThePlansPromptsAreLookedAtUntilShutdown) {
  open();
  rig->sunday().edit([](SundayPlan& plan) { plan = countdownDue(); });
  // Makes sure the countdown is not live to begin with, or the last check would prove nothing.
  ASSERT_NE(rig->liveScene(), countdownPart());

  reopen(false);
  main.advance(2);
  main.runUntilIdle();
  EXPECT_NE(rig->liveScene(), countdownPart()) << "prompts without the once-a-second work";

  // The same stored plan is opened once more, now with the once-a-second work, and a single second
  // is enough.
  reopen(true);
  main.advance(1);
  main.runUntilIdle();
  EXPECT_EQ(rig->liveScene(), countdownPart());
}

TEST_F(RigSundayTest, NoPromptComesAfterShutdown) {
  open();
  rig->sunday().edit([](SundayPlan& plan) { plan = countdownDue(); });
  reopen(true);
  // Shut down before the main queue has moved at all, so no prompt had a chance to run earlier.
  rig->shutdown();
  main.advance(2);
  main.runUntilIdle();
  EXPECT_NE(rig->liveScene(), countdownPart());
}

}  // namespace
