/*
 * Checks the switcher against the real program controller: the fade length it reads and stores,
 * the operations it sends, the events it records and the readings it gives back. What the switcher
 * does passes through the fixture's `send`, which fills `sent` and `said`, while the fixture's own
 * `putInNext`, `live` and `perform` go straight to the controller and leave no trace in either.
 * Tests that open the studio anew build a switcher of their own each round, because `open`
 * replaces the runner whose controller a switcher is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Studio/Switching/Switcher.h"
#include "Studio/Support/StudioFixture.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace {

using namespace StudioFixtures;
using SceneCore::SceneTransition;
using Studio::Switcher;
using Event = Telemetry::TelemetryEvent;

// A switcher over the studio's send, its fade length in the defaults file of the test's folder
// and its usage events collected.
class SwitcherTest : public StudioTest {
 protected:
  // Made on the first call, not in SetUp, so a test can store a fade length beforehand and have
  // the switcher start from it.
  Switcher& switcher() {
    if (!switcher_) {
      switcher_ = std::make_unique<Switcher>(controller(), send, preferences,
                                             [this](const Event& event) { events.push_back(event); });
    }
    return *switcher_;
  }

  // The fade length as the defaults file holds it, read as a later start of the app would.
  std::optional<double> storedFade() const {
    // A second Defaults over the same file, so a length held only in the memory of `defaults`
    // would not be found.
    SetupStore::Defaults reread(defaultsFile);
    return SetupStore::UserDefaultsPreferences(reread).value<double>(Switcher::transitionKey);
  }

  // The style of each take, hold and music break sent so far, in order.
  std::vector<SceneTransition> sentStyles() const {
    std::vector<SceneTransition> styles;
    // An operation is one case at a time, so it adds at most one style; others, such as putInNext,
    // add none.
    for (const ProgramOperation& operation : sent) {
      if (const auto* take = operation.as<ProgramOperation::TakeCase>()) styles.push_back(take->style);
      if (const auto* hold = operation.as<ProgramOperation::HoldCase>()) styles.push_back(hold->style);
      if (const auto* pause = operation.as<ProgramOperation::MusicBreakCase>()) {
        styles.push_back(pause->style);
      }
    }
    return styles;
  }

  // The order of these members matters: the file's path, the defaults read from it, then the
  // preferences over them. `switcher_` is declared last and so is destroyed before the preferences
  // and the event list it was given.
  const std::filesystem::path defaultsFile = folder / "defaults.json";
  SetupStore::Defaults defaults{defaultsFile};
  SetupStore::UserDefaultsPreferences preferences{defaults};
  std::vector<Event> events;

 private:
  std::unique_ptr<Switcher> switcher_;
};

TEST_F(SwitcherTest, TheStoredFadeLengthIsReadWithinItsBounds) {
  struct Case {
    const char* name;
    // The JSON text stored under the key; none: nothing stored.
    std::optional<std::string> stored;
    double seconds;
  };
  // A number is brought within 0 to 5 seconds, so 12 gives 5 and -1 gives 0. Whatever is not a
  // number gives 0.5, the same as nothing stored.
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, 0.5},
      {"a length offered", "2", 2},
      {"longer than the longest", "12", 5},
      {"below nothing", "-1", 0},
      {"a text", "\"half\"", 0.5},
      {"a flag", "true", 0.5},
      {"bytes that are not JSON", "1.", 0.5},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(preferences.set(each.stored, Switcher::transitionKey));
    const Switcher made(controller(), send, preferences, [](const Event&) {});
    EXPECT_EQ(made.fadeSeconds(), each.seconds);
    // A length of 0 must be the cut itself, not a fade of no length.
    EXPECT_EQ(made.style(), each.seconds > 0 ? SceneTransition::fade(each.seconds)
                                             : SceneTransition::cut());
  }

  // A setting of another form in the defaults file is no length either.
  ASSERT_TRUE(defaults.set(Switcher::transitionKey, SetupStore::Defaults::Value{std::string("2")}));
  // Here the setting is a string put straight into the defaults; the same character stored through
  // the preferences as JSON text is the number 2 in the table above.
  EXPECT_EQ(Switcher(controller(), send, preferences, [](const Event&) {}).fadeSeconds(), 0.5);
}

TEST_F(SwitcherTest, ChosenFadeLengthsAreKeptWithinBoundsStoredEveryTimeAndToldOnlyWhenChanged) {
  struct Case {
    double chosen;
    double seconds;
  };
  // The order counts, as each row starts from the length the row before left. The first starts
  // from 0.5; -3 becomes the 0 already chosen and so tells no one, which leaves five values told
  // for six choices. Not-a-number comes out as the longest length, 5.
  const std::vector<Case> cases = {
      {7, 5}, {0, 0}, {-3, 0}, {std::numeric_limits<double>::quiet_NaN(), 5}, {0.25, 0.25}, {1, 1},
  };
  std::vector<double> told;
  // Watching alone tells nothing: the list checked below begins with 5, not with the 0.5 in force
  // here.
  const Platform::Observation watching =
      switcher().observeFadeSeconds([&](const double& seconds) { told.push_back(seconds); });
  for (const Case& each : cases) {
    SCOPED_TRACE(each.chosen);
    switcher().setTransition(each.chosen);
    EXPECT_EQ(switcher().fadeSeconds(), each.seconds);
    EXPECT_EQ(storedFade(), each.seconds);
  }
  EXPECT_EQ(told, (std::vector<double>{5, 0, 5, 0.25, 1}));

  // The same length again tells no one, and is still written down.
  ASSERT_TRUE(preferences.set(std::nullopt, Switcher::transitionKey));
  // The key has just been emptied, so the 1 read back can only come from this call.
  switcher().setTransition(1);
  EXPECT_EQ(told.size(), 5u);
  EXPECT_EQ(storedFade(), 1);
}

TEST_F(SwitcherTest, TakeAndCutSendTheirOperationAndRecordOneTakeEventEachRefusedOrNot) {
  // Stored before the first `switcher()` call, which reads it as 0; the first take is therefore
  // sent as a cut.
  ASSERT_TRUE(preferences.setValue(std::optional<double>(-1), Switcher::transitionKey));
  putInNext("worship");
  switcher().take();
  EXPECT_EQ(sentStyles(), std::vector<SceneTransition>{SceneTransition::cut()});
  EXPECT_EQ(state().live.side.composition.scene, SceneID("worship"));

  switcher().setTransition(2);
  switcher().putInNext(SceneID("sermon"));
  switcher().take();
  EXPECT_EQ(sentStyles().back(), SceneTransition::fade(2));
  // The fade is still running: a second Take is refused, and counted all the same.
  switcher().putInNext(SceneID("notices"));
  switcher().take();
  EXPECT_EQ(said, SceneCore::sentence(SceneCore::Refusal::fading));
  // A cut goes through while the fade runs, and its success clears the refusal's sentence from
  // `said`.
  switcher().cut();
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(state().live.side.composition.scene, SceneID("notices"));

  // "worship" was put in Next by the fixture, so no putInNext stands before the first take.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"take", "putInNext", "take", "putInNext",
                                                   "take", "cut"}));
  std::vector<Telemetry::TelemetryProperties> properties;
  for (const Event& event : events) {
    EXPECT_EQ(event.name(), "take");
    properties.push_back(event.properties());
  }
  const auto style = [](const char* name) {
    return Telemetry::TelemetryProperties{{"style", Telemetry::TelemetryValue::text(name)}};
  };
  // The event's style names the command, not the transition: the first take was sent as a cut and
  // still counts as "take". The third entry is the refused one.
  EXPECT_EQ(properties, (std::vector<Telemetry::TelemetryProperties>{
                            style("take"), style("take"), style("take"), style("cut")}));
}

TEST_F(SwitcherTest, TakeAndCutEndACropEditFirst) {
  for (const bool cutting : {false, true}) {
    SCOPED_TRACE(cutting ? "cut" : "take");
    open(RunnerFixtures::typedShow());
    putInNext("worship");
    perform(SceneOperation{SceneOperation::CropModeCase{
        LayerID("worship-cam"), StackID::scene(SceneID("worship")), 1920, 1080}});
    // Opening the studio anew does not empty these lists, so the second round would still hold the
    // first round's entries.
    sent.clear();
    events.clear();
    Switcher made(controller(), send, preferences,
                  [this](const Event& event) { events.push_back(event); });
    cutting ? made.cut() : made.take();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.cropMode", cutting ? "cut" : "take"}));
    // Ending the edit is the same cropMode operation with no layer and a size of 0 by 0, on the
    // stack that was being cropped.
    EXPECT_EQ(sent.front(), Studio::sceneEdit(SceneOperation{SceneOperation::CropModeCase{
                                std::nullopt, StackID::scene(SceneID("worship")), 0, 0}}));
    EXPECT_EQ(state().scenes.cropping, std::nullopt);
    EXPECT_EQ(state().live.side.composition.scene, SceneID("worship"));
    // Only the take or cut is counted; the operation that ends the crop edit records nothing.
    EXPECT_EQ(events.size(), 1u);
  }
}

TEST_F(SwitcherTest, HoldAndMusicBreakSendTheFadeOrACutAndRecordNothing) {
  // One round for each kind of style: 0 seconds must send two cuts, 1 second two fades of that
  // length.
  for (const double seconds : {0.0, 1.0}) {
    SCOPED_TRACE(seconds);
    open(RunnerFixtures::typedShow());
    live("worship");
    sent.clear();
    Switcher made(controller(), send, preferences,
                  [this](const Event& event) { events.push_back(event); });
    made.setTransition(seconds);
    const SceneTransition style =
        seconds > 0 ? SceneTransition::fade(seconds) : SceneTransition::cut();
    made.hold();
    EXPECT_EQ(said, std::nullopt);
    made.musicBreak();
    EXPECT_EQ(sentStyles(), (std::vector<SceneTransition>{style, style}));
  }
  // The list is not cleared between the rounds, so this covers both.
  EXPECT_TRUE(events.empty());
}

// What the Live column reads of the switcher at one moment.
struct Reading {
  std::optional<SceneID> next;
  bool holding;
  bool musicBreakOn;
  // True while a music break is on that turned the hold on itself, so that ending the break also
  // lifts the hold.
  bool ownsHold;
  bool changed;
  std::string label;
  bool operator==(const Reading&) const = default;
};

// GoogleTest finds this by its name and argument type and prints a failed comparison with it,
// instead of the bytes of the struct.
void PrintTo(const Reading& reading, std::ostream* out) {
  *out << "next " << (reading.next ? reading.next->rawValue : "none") << ", holding "
       << reading.holding << ", music break " << reading.musicBreakOn << ", owns hold "
       << reading.ownsHold << ", changed " << reading.changed << ", \"" << reading.label << "\"";
}

TEST_F(SwitcherTest, ReadingsFollowTheProgramThroughHoldsAndMusicBreaks) {
  // Takes a new snapshot at each call, so every step below is compared with the program as it then
  // stands.
  const auto read = [&] {
    const Switcher& now = switcher();
    return Reading{now.next(),           now.holding(),       now.musicBreakOn(),
                   now.musicBreakOwnsHold(), now.changedSinceTaken(),
                   now.musicBreakReturn("Welcome")};
  };
  const std::string end = "End music break";
  const std::optional<SceneID> worship = SceneID("worship");
  // Holds and music breaks are then sent as cuts, so no fade is still running when the next step
  // comes.
  switcher().setTransition(0);
  live("worship");
  EXPECT_EQ(read(), (Reading{worship, false, false, false, false, end}));

  // A music break that finds the hold on already leaves it on when it ends.
  switcher().hold();
  EXPECT_EQ(read(), (Reading{worship, true, false, false, false, end}));
  switcher().musicBreak();
  EXPECT_EQ(read(), (Reading{worship, true, true, false, false, end}));
  switcher().musicBreak();
  EXPECT_EQ(read(), (Reading{worship, true, false, false, false, end}));
  switcher().hold();

  // Edits the scene that is on Live, which turns `changed` on; neither the music break nor its end
  // turns it off again.
  perform(SceneOperation{SceneOperation::RenameCase{
      LayerID("worship-cam"), StackID::scene(SceneID("worship")), "Camera"}});
  EXPECT_EQ(read(), (Reading{worship, false, false, false, true, end}));
  // The hold is off this time, so the break turns it on and owns it. The label then names the
  // scene to return to, where a break that found the hold on reads "End music break".
  switcher().musicBreak();
  EXPECT_EQ(read(), (Reading{worship, true, true, true, true, "Back to Welcome"}));
  EXPECT_EQ(switcher().musicBreakReturn(std::nullopt), "Back to the scene");
  switcher().musicBreak();
  EXPECT_EQ(read(), (Reading{worship, false, false, false, true, end}));
  EXPECT_EQ(said, std::nullopt);
}

TEST_F(SwitcherTest, NextIsEmptiedAndGraphicsClearedThroughTheSend) {
  // Puts layers on Live and leaves the scene in Next, so both calls below have something to clear.
  live("worship");
  EXPECT_FALSE(state().live.side.composition.layers.empty());
  switcher().clearAll();
  switcher().putInNext(std::nullopt);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"clearGraphics", "putInNext"}));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(state().next, std::nullopt);
  EXPECT_TRUE(events.empty());
}

TEST_F(SwitcherTest, DigitKeysChooseOnlyTheScenesTheyReach) {
  // Scenes "s1" to "s12", more than the digit keys can reach.
  SceneCore::SceneSetup twelve = RunnerFixtures::typedShow();
  twelve.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    scenes.clear();
    for (int n = 1; n <= 12; ++n) scenes.push_back(ShowBuilders::scene("s" + std::to_string(n)));
  });
  struct Case {
    bool twelveScenes;
    std::int64_t number;
    // The scene put in Next; none: nothing is sent.
    std::optional<std::string> chosen;
  };
  // A number counts scenes from 1 and must be both a digit from 1 to 9 and within the show. So 4
  // of 3 sends nothing, and neither does 10 of 12, though a tenth scene exists.
  const std::vector<Case> cases = {
      {false, 1, "worship"}, {false, 3, "notices"}, {false, 4, std::nullopt},
      {false, 0, std::nullopt}, {false, -1, std::nullopt}, {true, 9, "s9"},
      {true, 10, std::nullopt}, {true, 12, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.number) + (each.twelveScenes ? " of 12" : " of 3"));
    open(each.twelveScenes ? twelve : RunnerFixtures::typedShow());
    sent.clear();
    Switcher made(controller(), send, preferences, [](const Event&) {});
    made.putNumberInNext(each.number);
    if (each.chosen) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent.front(), (ProgramOperation{ProgramOperation::PutInNextCase{SceneID(*each.chosen)}}));
      EXPECT_EQ(state().next, SceneID(*each.chosen));
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(state().next, std::nullopt);
    }
    // A number that reaches no scene is passed over quietly: no sentence is shown for it.
    EXPECT_EQ(said, std::nullopt);
  }
}

}  // namespace
