// The This Sunday screen's state over a church's real studio: the mode kept in the user's
// defaults, the step the screen opens on from the week's plan, and what the step strip says of
// each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HealthWatch/Alarms/HealthState.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "SetupStore/Defaults.h"
#include "Studio/Setup/SundayActions.h"

namespace {

using QovVovividir::ThisSundayModel;
using Mode = ThisSundayModel::Mode;
using Step = ThisSundayModel::Step;
using Rail = ThisSundayModel::RailState;
using Studio::SavedDestination;

// Wednesday 2029-01-03, noon UTC: a week day between two Sundays.
const Platform::Date wednesday = Platform::Date::fromUnixSeconds(1'862'136'000);
// In seconds, to be added to and taken from unixSeconds().
constexpr double week = 7 * 24 * 3600;

// Runs the model over an opened studio and the fixture's own defaults, with a clock the tests can
// set, so which week is "this week" never depends on the day the tests run.
class ThisSundayModelTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    open();
    settle();
  }

  // The clock reads now at each call, so a model already made follows a later change to it.
  ThisSundayModel model() { return ThisSundayModel(defaults, [this] { return now; }); }
  // Records the visits directly in the week's plan, at any moment wanted, without a screen going
  // through the steps.
  void opened(const std::vector<Step>& steps, Platform::Date at) {
    for (const Step step : steps) rig->sunday().visit(QovVovividir::number(step), at);
    settle();
  }
  // Opens the defaults file a second time, so it sees what was really written and not what the
  // first object holds in memory. A missing key and a value that isn't text both give an empty
  // answer.
  std::optional<std::string> storedMode() {
    SetupStore::Defaults again(defaults.file());
    const auto value = again.value(ThisSundayModel::modeKey);
    if (!value) return std::nullopt;
    const auto* text = std::get_if<std::string>(&*value);
    return text ? std::optional(*text) : std::nullopt;
  }

  Platform::Date now = wednesday;
};

TEST_F(ThisSundayModelTest, TheModeIsEverythingOnlyWhenStoredSoAndEveryChoiceIsWritten) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    Mode mode;
  } cases[] = {
      {"nothing stored", std::nullopt, Mode::steps},
      {"everything", "everything", Mode::everything},
      {"capital E", "Everything", Mode::steps},
      {"steps", "steps", Mode::steps},
      {"anything else", "both", Mode::steps},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Setting an empty value clears the key, which the first case needs in order to start with
    // nothing stored.
    ASSERT_TRUE(defaults.set(ThisSundayModel::modeKey,
                             each.stored ? std::optional<SetupStore::Defaults::Value>(*each.stored)
                                         : std::nullopt));
    const ThisSundayModel read(defaults);
    EXPECT_EQ(read.mode().get(), each.mode);
    EXPECT_EQ(storedMode(), each.stored) << "reading writes nothing";
  }
  // A boolean or a number under the key is no mode.
  ASSERT_TRUE(defaults.set(ThisSundayModel::modeKey, SetupStore::Defaults::Value(true)));
  EXPECT_EQ(ThisSundayModel(defaults).mode().get(), Mode::steps);

  // "Everything" with a capital reads as steps, so choosing steps below is an equal mode for
  // observers yet still has to replace the stored word.
  ASSERT_TRUE(defaults.set(ThisSundayModel::modeKey, SetupStore::Defaults::Value(std::string("Everything"))));
  ThisSundayModel chosen(defaults);
  int told = 0;
  const auto watching = chosen.observeMode([&](Mode) { ++told; });
  chosen.setMode(Mode::steps);
  EXPECT_EQ(storedMode(), "steps") << "the mode already set is written all the same";
  EXPECT_EQ(told, 0) << "an equal mode tells no one";
  chosen.setMode(Mode::everything);
  EXPECT_EQ(storedMode(), "everything");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ThisSundayModel(defaults).mode().get(), Mode::everything) << "kept for the next screen";
}

// The step wanted is the first gap counted from the start, not the one after the last opened: with
// only order and people opened, the screen lands on stream.
TEST_F(ThisSundayModelTest, TheScreenLandsOnTheFirstStepNotOpenedThisWeek) {
  const struct {
    const char* name;
    std::vector<Step> opened;
    double weeksAgo;
    Step lands;
  } cases[] = {
      {"a fresh plan", {}, 0, Step::stream},
      {"stream and destinations",
       {Step::stream, Step::destinations}, 0, Step::content},
      {"only order and people", {Step::order, Step::people}, 0, Step::stream},
      {"all seven", {QovVovividir::sundaySteps.begin(), QovVovividir::sundaySteps.end()}, 0, Step::ready},
      {"all seven, last week", {QovVovividir::sundaySteps.begin(), QovVovividir::sundaySteps.end()}, 1,
       Step::stream},
  };
  for (const auto& each : cases) {
    // Two weeks and not one, because the last case records its visits a week back. It runs at week
    // 10 and visits in week 9, clear of the case before it in week 8; with steps of one week, both
    // would share a week and its plan.
    SCOPED_TRACE(each.name);
    // Each case on a week of its own, later than the last: the plan starts afresh.
    now = Platform::Date::fromUnixSeconds(now.unixSeconds() + 2 * week);
    opened(each.opened, Platform::Date::fromUnixSeconds(now.unixSeconds() - each.weeksAgo * week));
    ThisSundayModel screen = model();
    // No case lands on people, so land() has to move the step itself for the check below to pass.
    screen.step.set(Step::people);
    // A copy, taken before landing, so that a visit added by land() would show as a difference.
    const std::set<std::int64_t> before = rig->sunday().plan().visited;
    screen.land(*rig);
    EXPECT_EQ(screen.step.get(), each.lands);
    EXPECT_EQ(rig->sunday().plan().visited, before) << "landing records nothing";
    // The strip shows a step of last week's plan as not seen (the steps with something to fix
    // say so instead).
    for (const Step step : QovVovividir::sundaySteps) {
      // Being the shown step or having something to fix takes the place of seen and unseen, so
      // those steps can't be checked for either.
      if (step == screen.step.get() || screen.attention(step, *rig)) continue;
      const bool seen = each.weeksAgo == 0 &&
                        std::count(each.opened.begin(), each.opened.end(), step) > 0;
      EXPECT_EQ(screen.status(step, *rig).state, seen ? Rail::seen : Rail::unseen)
          << QovVovividir::number(step);
    }
  }
}

// A visit belongs to the plan and a change of step to the observers; going to the step already
// shown must do the first without the second. Otherwise the step a new screen opens on would never
// count as opened.
TEST_F(ThisSundayModelTest, GoingToTheShownStepStillRecordsTheVisit) {
  ThisSundayModel screen = model();
  int told = 0;
  const auto watching = screen.step.observe([&](Step) { ++told; });
  screen.go(Step::stream, *rig);
  EXPECT_EQ(told, 0) << "the step shown already";
  EXPECT_EQ(rig->sunday().plan().visited, (std::set<std::int64_t>{1}));
  // The order of service is step 4, so the plan then holds 1 and 4; the steps jumped over are not
  // marked.
  screen.go(Step::order, *rig);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(rig->sunday().plan().visited, (std::set<std::int64_t>{1, 4}));
  EXPECT_EQ(screen.status(Step::order, *rig), (ThisSundayModel::Status{Rail::here, "You are here"}));
  EXPECT_EQ(screen.status(Step::stream, *rig), (ThisSundayModel::Status{Rail::seen, "Seen"}));
  EXPECT_EQ(screen.status(Step::ready, *rig), (ThisSundayModel::Status{Rail::unseen, std::nullopt}));
}

TEST_F(ThisSundayModelTest, StepsToFixSayWhatAndTheShownStepSaysYouAreHere) {
  ThisSundayModel screen = model();
  EXPECT_EQ(screen.attention(Step::destinations, *rig), std::nullopt) << "no destinations";
  // Two destinations without their keys, and one with: the first without is named.
  ASSERT_EQ(rig->session().add(SavedDestination("own", SavedDestination::Kind::custom, "Hall screen",
                                                Platform::Url("rtmp://127.0.0.1/live")),
                               "key"),
            std::nullopt);
  // setDestinations takes the whole list, so the one saved with its key is copied first and the
  // two without keys are added behind it.
  std::vector<SavedDestination> saved = rig->session().destinations();
  saved.push_back(SavedDestination("yt", SavedDestination::Kind::youTube, "Sunday YouTube"));
  saved.push_back(SavedDestination("fb", SavedDestination::Kind::facebook, "Facebook page"));
  rig->session().setDestinations(saved);
  settle();
  // Hall screen comes first but has its key, so it is passed over; the Facebook page lacks one too
  // but comes later and isn't mentioned.
  EXPECT_EQ(screen.attention(Step::destinations, *rig), "Sunday YouTube needs its key");
  EXPECT_EQ(screen.status(Step::destinations, *rig),
            (ThisSundayModel::Status{Rail::toFix, "Sunday YouTube needs its key"}));

  // The check list's rows to fix are counted afresh at each call.
  const auto rows = rig->sunday().checks(now);
  // The number is counted from the studio's own rows instead of written here, since other checks
  // of this studio may need fixing as well.
  const auto toFix = std::count_if(rows.begin(), rows.end(), [](const Studio::SundayCheck& row) {
    return row.state == HealthWatch::HealthState::fix;
  });
  // With no rows to fix, the words expected below would be "0 to fix" and would prove nothing.
  ASSERT_GT(toFix, 0) << "keyless destinations are to fix";
  EXPECT_EQ(screen.attention(Step::check, *rig), std::to_string(toFix) + " to fix");
  screen.go(Step::check, *rig);
  EXPECT_EQ(screen.status(Step::check, *rig), (ThisSundayModel::Status{Rail::here, "You are here"}))
      << "the shown step wins over what it has to fix";
  // Of the seven steps, just destinations and check carry a warning here; the other five stay
  // quiet even while those two have something to fix.
  for (const Step other : {Step::stream, Step::content, Step::order, Step::people, Step::ready}) {
    EXPECT_EQ(screen.attention(other, *rig), std::nullopt);
  }

  // With the list emptied the warning goes at once, so it is worked out from the current
  // destinations and not remembered.
  rig->session().setDestinations({});
  settle();
  EXPECT_EQ(screen.attention(Step::destinations, *rig), std::nullopt);
}

TEST(SundaySteps, StepsAreNumberedOneToSevenWithTheirWords) {
  using QovVovividir::sundayStep;
  // Numbers on either side of 1 to 7 give no step, rather than the nearest one.
  EXPECT_EQ(sundayStep(0), std::nullopt);
  EXPECT_EQ(sundayStep(8), std::nullopt);
  EXPECT_EQ(sundayStep(-1), std::nullopt);
  for (std::int64_t n = 1; n <= 7; ++n) {
    ASSERT_TRUE(sundayStep(n).has_value());
    EXPECT_EQ(QovVovividir::number(*sundayStep(n)), n);
    // Steps count from 1 and the array from 0, so step 1 sits at index 0 and step 7 at index 6.
    EXPECT_EQ(QovVovividir::sundaySteps[static_cast<std::size_t>(n - 1)], *sundayStep(n));
  }
  EXPECT_EQ(QovVovividir::words(Step::destinations).help,
            "Where the service goes. Keys stay in this computer's keyring.");
  // A step without words for skipping has an empty value here, not an empty text.
  EXPECT_EQ(QovVovividir::words(Step::destinations).skip, std::nullopt);
  EXPECT_EQ(QovVovividir::words(Step::order).skip, "Skip, same as last week");
  EXPECT_EQ(QovVovividir::words(Step::ready).title, "Ready");
}

}  // namespace
