/*
 * Drives the sound actions object from a fixture and checks three places after each call: what the
 * object reads back, what the preferences hold, and the message in `said`. Preferences are written
 * as raw JSON text and then picked up by `remake()`, which has to come between the write and the
 * read. Source settings and the master gain take another path: they go into the engine's sound
 * settings and are saved about a second of test time later, so those tests move the clock forward.
 * The clap tests play simulated claps into a check and apply the measured delay. State carries
 * over from one table row to the next, so the order of rows matters in several tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClapPlayer.h"
#include "SoundActionsFixture.h"

namespace {

using namespace SoundActionsFixtures;
using SoundKit::ListenChoice;
using SoundKit::SoundSettings;
using StreamBase::InputKey;

// NaN compares false with every number, so a plain clamp would let it through. The setters are
// given NaN and both infinities to show that such a value is ignored and the previous one stays.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Returning a set makes the order of the expected ids irrelevant and folds duplicates, so a row
// may list them in any order.
std::set<SourceID> idSet(const std::vector<std::string>& ids) {
  std::set<SourceID> set;
  for (const std::string& id : ids) set.insert(SourceID(id));
  return set;
}

class SoundActionsStartTest : public SoundActionsTest {};

// What each of the four keys reads back as, whatever a hand or an older build left there.
TEST_F(SoundActionsStartTest, ThePreferencesReadBackWithinWhatCanBeSet) {
  // The first four values are the stored text itself, so "\"booth\"" is a JSON string while
  // "booth" is not JSON at all. `nullopt` stands for a key that is absent.
  struct Case {
    std::string name;
    std::optional<std::string> output, volume, leftOut, silence;
    std::optional<std::string> wantOutput;
    double wantVolume;
    std::vector<std::string> wantLeftOut;
    double wantSilence;
  };
  // A volume that is a number is clamped: 50 reads as 1 and -2 as 0. A silence delay is not: 15
  // reads as 20, the default, and not as the nearest choice. One wrong element spoils a whole
  // list, so ["mic",3] reads as nothing left out. A key that can't be read falls back by itself,
  // as "too loud" shows, where 60 is still taken beside the volume of 50.
  const std::vector<Case> cases{
      {"absent", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1.0, {}, 20},
      {"as stored", "\"booth\"", "0.25", "[\"mic\",\"app\"]", "30", "booth", 0.25, {"app", "mic"},
       30},
      {"too loud", std::nullopt, "50", std::nullopt, "60", std::nullopt, 1.0, {}, 60},
      {"below silence", std::nullopt, "-2", std::nullopt, "10", std::nullopt, 0.0, {}, 10},
      {"other types", "3", "\"loud\"", "\"mic\"", "\"30\"", std::nullopt, 1.0, {}, 20},
      {"a list with a number", "null", "true", "[\"mic\",3]", "15", std::nullopt, 1.0, {}, 20},
      {"not JSON", "booth", "0.5.5", "[", "0", std::nullopt, 1.0, {}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four keys are written in each pass, absent ones included, so nothing stored by the row
    // before can leak into this one.
    ASSERT_TRUE(preferences.set(c.output, SoundActions::outputKey));
    ASSERT_TRUE(preferences.set(c.volume, SoundActions::volumeKey));
    ASSERT_TRUE(preferences.set(c.leftOut, SoundActions::leftOutKey));
    ASSERT_TRUE(preferences.set(c.silence, SoundActions::silenceKey));
    remake();
    EXPECT_EQ(sound->output(), c.wantOutput);
    EXPECT_EQ(sound->volume(), c.wantVolume);
    EXPECT_EQ(sound->leftOut(), idSet(c.wantLeftOut));
    EXPECT_EQ(sound->silenceAfter(), c.wantSilence);
    // Listening is not taken up again from the preferences: even with an output and a volume
    // stored, a new object starts silent, with no source or page heard alone.
    EXPECT_FALSE(sound->listening());
    EXPECT_EQ(sound->hearingOnly(), std::nullopt);
    EXPECT_EQ(sound->hearingPage(), std::nullopt);
  }
}

class SoundActionsListeningTest : public SoundActionsTest {
 protected:
  // Reads the store and not the object. The two empty results differ: `nullopt` means the key was
  // not written, an empty list means it was written with nothing in it.
  std::optional<std::vector<std::string>> storedLeftOut() {
    return preferences.value<std::vector<std::string>>(SoundActions::leftOutKey);
  }
};

TEST_F(SoundActionsListeningTest, SomethingIsAlwaysLeftToHear) {
  // Two sound inputs: either may go, not both.
  EXPECT_TRUE(sound->canLeaveOut(SourceID("mic")));
  // With "mic" out, "app" is the last sound input, so leaving it out as well is refused with a
  // message, and both the set and the stored list stay at "mic".
  sound->setLeftOut(SourceID("mic"), true);
  EXPECT_EQ(said, std::nullopt);
  EXPECT_FALSE(sound->canLeaveOut(SourceID("app")));
  sound->setLeftOut(SourceID("app"), true);
  EXPECT_EQ(said, std::string(SoundActions::nothingLeftToHear));
  EXPECT_EQ(sound->leftOut(), idSet({"mic"}));
  EXPECT_EQ(storedLeftOut(), (std::vector<std::string>{"mic"}));

  // Leaving out again what is out succeeds and stores the same list.
  ASSERT_TRUE(preferences.set(std::nullopt, SoundActions::leftOutKey));
  // The key was just cleared, so the list found below must come from this call. "mic" may be left
  // out although one sound input remains, because it is out already and nothing more is lost.
  EXPECT_TRUE(sound->canLeaveOut(SourceID("mic")));
  sound->setLeftOut(SourceID("mic"), true);
  EXPECT_EQ(storedLeftOut(), (std::vector<std::string>{"mic"}));

  // Taken back in, the other may go; taking back what is not out changes nothing.
  sound->setLeftOut(SourceID("mic"), false);
  sound->setLeftOut(SourceID("mic"), false);
  // Taking the last one back in stores an empty list; the key is not removed.
  EXPECT_EQ(storedLeftOut(), std::vector<std::string>{});
  sound->setLeftOut(SourceID("app"), true);
  EXPECT_EQ(sound->leftOut(), idSet({"app"}));

  // With one sound input it can never be left out.
  List single = churchList();
  // Removing "app" leaves "mic" as the single sound input of the catalogue.
  std::erase_if(single, [](const SavedInput& input) { return input.id == "app"; });
  make(single, inputs.get());
  // The steps above left "app" in the stored list. It is cleared so that the new object starts
  // with nothing left out.
  ASSERT_TRUE(preferences.set(std::nullopt, SoundActions::leftOutKey));
  remake();
  // An earlier refusal set the same sentence, so it is reset to show that the call below says it
  // afresh.
  said.reset();
  EXPECT_FALSE(sound->canLeaveOut(SourceID("mic")));
  sound->setLeftOut(SourceID("mic"), true);
  EXPECT_EQ(said, std::string(SoundActions::nothingLeftToHear));
  // A refused change writes nothing, not even an empty list.
  EXPECT_EQ(storedLeftOut(), std::nullopt);
}

TEST_F(SoundActionsListeningTest, TheLeftOutListIsStoredInAscendingOrder) {
  // The ids go in from last to first, so the ascending list below can't be the order of the calls.
  // None of the three is refused, since "mic" can still be heard.
  for (const char* id : {"zither", "page", "app"}) sound->setLeftOut(SourceID(id), true);
  EXPECT_EQ(storedLeftOut(), (std::vector<std::string>{"app", "page", "zither"}));
  remake();
  EXPECT_EQ(sound->leftOut(), idSet({"app", "page", "zither"}));
}

TEST_F(SoundActionsListeningTest, TheListenChoice) {
  struct Case {
    std::string name;
    std::vector<std::string> leftOut;
    // The source to hear alone; `nullopt` asks for the program.
    std::optional<std::string> only;
    ListenChoice want;
  };
  // A known source heard alone wins over the left out list. An unknown one, "ghost", falls back to
  // the program without "app". Ids that are no sound input are dropped from the choice: {app,
  // gone, page} becomes the program without {app}, and {gone, page} becomes the plain program
  // instead of a program without an empty set.
  const std::vector<Case> cases{
      {"the program", {}, std::nullopt, ListenChoice::program()},
      {"one source alone", {"app"}, "mic", ListenChoice::input(InputKey(SourceID("mic"), 0))},
      {"an unknown source", {"app"}, "ghost", ListenChoice::programWithout(idSet({"app"}))},
      {"ids that are no sound input", {"app", "gone", "page"}, std::nullopt,
       ListenChoice::programWithout(idSet({"app"}))},
      {"only ids that are no sound input", {"gone", "page"}, std::nullopt,
       ListenChoice::program()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> stored = c.leftOut;
    ASSERT_TRUE(preferences.setValue(std::optional(stored), SoundActions::leftOutKey));
    remake();
    const std::optional<SourceID> only =
        c.only ? std::optional<SourceID>(SourceID(*c.only)) : std::nullopt;
    EXPECT_EQ(sound->listenChoice(only), c.want);
    // The dropping happens in the choice alone: `leftOut()` still returns every stored id, "gone"
    // and "page" included.
    EXPECT_EQ(sound->leftOut(), idSet(c.leftOut));
  }
}

TEST_F(SoundActionsListeningTest, AnOutputThatCannotOpenSaysWhichAndListensToNothing) {
  // Opening the output fails here, so the object and the engine must agree that nothing is being
  // listened to.
  sound->listen(true, std::nullopt);
  EXPECT_EQ(said, std::string(SoundActions::defaultOutputFailed));
  EXPECT_FALSE(sound->listening());
  EXPECT_FALSE(engine->isListening());

  said.reset();
  // The name is stored without being opened, so an output that is not connected can still be
  // chosen. The failure comes with the next `listen()`.
  sound->setOutput(std::string("booth"));
  EXPECT_EQ(said, std::nullopt) << "not listening: nothing is opened";
  EXPECT_EQ(preferences.value<std::string>(SoundActions::outputKey), "booth");
  // With an output chosen by name the sentence differs from that of the default output, and the
  // source asked for is not kept as the one heard alone.
  sound->listen(true, SourceID("mic"));
  EXPECT_EQ(said, "That sound output is not connected.");
  EXPECT_FALSE(sound->listening());
  EXPECT_EQ(sound->hearingOnly(), std::nullopt);

  // Going back to the default output removes the key instead of storing a null.
  sound->setOutput(std::nullopt);
  EXPECT_EQ(preferences.data(SoundActions::outputKey), std::nullopt);
  EXPECT_TRUE(sound->outputs().empty()) << "no server, no outputs";
}

TEST_F(SoundActionsListeningTest, APageThatCannotBeHeardHereIsNotLeftPlaying) {
  sound->hearPage(SourceID("page"), true);
  EXPECT_EQ(sound->hearingPage(), std::nullopt);
  // Two calls are recorded: the page is asked for first, then taken back with `nullopt` when the
  // output fails. Without the second call the page would go on playing with no one hearing it.
  EXPECT_EQ(maker->heard, (std::vector<std::optional<SourceID>>{SourceID("page"), std::nullopt}));
  EXPECT_EQ(said, std::string(SoundActions::defaultOutputFailed));
  // Ending a page that is not heard changes nothing.
  sound->hearPage(SourceID("page"), false);
  EXPECT_EQ(maker->heard.size(), 2u);
}

TEST_F(SoundActionsListeningTest, TheVolumeIsKeptWithinZeroToOne) {
  struct Case {
    double given;
    double want;
  };
  // Order matters, because the same object goes through all rows: 0.4 is set just before the three
  // values that are not finite, and each of them must leave 0.4 in place. So infinity is ignored
  // and not clamped to 1. The closing 0 shows that a normal value is still taken afterwards.
  const std::vector<Case> cases{{1.7, 1}, {-0.3, 0}, {0.4, 0.4}, {nan, 0.4}, {inf, 0.4},
                                {-inf, 0.4}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    sound->setVolume(c.given);
    EXPECT_EQ(sound->volume(), c.want);
    EXPECT_EQ(preferences.value<double>(SoundActions::volumeKey), c.want);
  }
}

class SoundActionsSettingsTest : public SoundActionsTest {
 protected:
  // `nullopt` means the source has no entry in the settings, which is not the same as an entry
  // holding the default values.
  std::optional<SoundSettings::Source> entry(const std::string& id) const {
    return sound->settings(SourceID(id));
  }
  // Lets the week's one-second save pass and waits for its write.
  bool savedAs(const SoundSettings& settings) {
    main.advance(1.1);
    return RunnerFixtures::eventually(main, [&] { return savedSound() == settings; });
  }
};

TEST_F(SoundActionsSettingsTest, TheMasterGainIsKeptWithinZeroToTwo) {
  struct Case {
    double given;
    float want;
  };
  // 0.5 comes before the values that are not finite, since it is what they must leave behind. It
  // is exact in `float`, so the gains can be compared for equality.
  const std::vector<Case> cases{{3, 2}, {-1, 0}, {0.5, 0.5}, {nan, 0.5}, {inf, 0.5}, {-inf, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // A known text is put in first so that a call which clears the message would show up as well
    // as one that replaces it.
    said = "earlier";
    sound->setMaster(c.given);
    EXPECT_EQ(sound->master(), StreamBase::Gain(c.want));
    EXPECT_EQ(engine->soundSettings().master, StreamBase::Gain(c.want));
    EXPECT_EQ(said, "earlier") << "the master gain says nothing";
  }
  // One wait after the loop is enough: the settings compared are those the last row left in the
  // engine.
  EXPECT_TRUE(savedAs(engine->soundSettings()));
}

TEST_F(SoundActionsSettingsTest, AChangedSourceGetsItsEntryAndIsSavedASecondLater) {
  EXPECT_EQ(entry("mic"), std::nullopt);
  said = "earlier";
  sound->setMustBeHeard(SourceID("mic"), true);
  // The first argument is the delay in milliseconds and the last is "must be heard". A new entry
  // starts with no delay and the other two switches off.
  EXPECT_EQ(entry("mic"), SoundSettings::Source(0, false, false, true));
  EXPECT_EQ(said, std::nullopt) << "a change that was taken clears the message";
  sound->setEvensOutVolume(SourceID("mic"), true);
  sound->setCutsBackgroundNoise(SourceID("mic"), true);
  EXPECT_EQ(entry("mic"), SoundSettings::Source(0, true, true, true));
  // Changing one source creates no entry for the others.
  EXPECT_EQ(entry("app"), std::nullopt);

  // At 0.9 the second has not passed. `savedAs()` then adds 1.1, which takes the clock beyond it.
  main.advance(0.9);
  EXPECT_EQ(savedSound(), std::nullopt) << "saved before the week's second had passed";
  EXPECT_TRUE(savedAs(engine->soundSettings()));
}

TEST_F(SoundActionsSettingsTest, DelaysAreClampedAndARefusedOneChangesNothing) {
  struct Case {
    int given;
    std::optional<int> want;  // none: refused
  };
  // Too long a delay is cut to 1000, even from `INT_MAX`. The accepted rows come first and end at
  // 0, so a refused negative delay has a saved state to leave unchanged. `INT_MIN` is there for
  // the lower end of the type.
  const std::vector<Case> cases{{5000, 1000}, {INT_MAX, 1000}, {250, 250}, {0, 0},
                                {-500, std::nullopt}, {INT_MIN, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Both the engine's settings and the saved file are remembered, because a refusal has to leave
    // both alone.
    const SoundSettings before = engine->soundSettings();
    const std::optional<SoundSettings> savedBefore = savedSound();
    sound->setDelay(SourceID("mic"), c.given);
    if (c.want) {
      EXPECT_EQ(entry("mic")->delayMs, *c.want);
      EXPECT_EQ(said, std::nullopt);
      EXPECT_TRUE(savedAs(engine->soundSettings()));
      continue;
    }
    // -200 is asked for, and the desk's sound is not coming in.
    EXPECT_EQ(said, "Sound can be brought forward only once it is coming in.");
    EXPECT_EQ(engine->soundSettings(), before);
    // Moving well past the second and flushing gives a wrongly scheduled save the chance to
    // appear, so an unchanged file means that none was made.
    main.advance(2);
    week->flush();
    EXPECT_EQ(savedSound(), savedBefore);
  }
}

// A church saved the desk brought forward, and the desk is not coming in today: the other
// sources can still be changed, the desk's own change is refused.
TEST_F(SoundActionsSettingsTest, OnlyTheChangedSourceIsPutToTheRefusal) {
  SoundSettings saved = engine->soundSettings();
  saved.sources.insert_or_assign(SourceID("mic"), SoundSettings::Source(-40, false, false, true));
  // The settings go in through the runner, past the check that the sound actions make; that is how
  // -40 gets there with no sound coming in.
  runner->setSoundSettings(saved);
  sound->setMustBeHeard(SourceID("app"), true);
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(entry("app"), SoundSettings::Source(0, false, false, true));
  // This change does not touch the delay, yet it is refused: the entry as a whole, still carrying
  // -40, is what gets checked.
  sound->setCutsBackgroundNoise(SourceID("mic"), true);
  EXPECT_EQ(said, "Sound can be brought forward only once it is coming in.");
  EXPECT_EQ(entry("mic"), SoundSettings::Source(-40, false, false, true));
}

TEST_F(SoundActionsSettingsTest, TheSilenceDelayIsOneOfTheChoices) {
  // 15 is no choice and NaN is no number. Both are ignored, so 20 remains and the key stays
  // absent.
  sound->setSilenceAfter(15);
  sound->setSilenceAfter(nan);
  EXPECT_EQ(sound->silenceAfter(), 20);
  EXPECT_EQ(preferences.data(SoundActions::silenceKey), std::nullopt);
  sound->setSilenceAfter(30);
  EXPECT_EQ(sound->silenceAfter(), 30);
  remake();
  EXPECT_EQ(sound->silenceAfter(), 30);
}

TEST_F(SoundActionsSettingsTest, NoMeterWithoutAReading) {
  // No reading gives `nullopt`, which a caller can tell apart from a meter standing at zero.
  EXPECT_EQ(sound->meter(SourceID("ghost")), std::nullopt);
}

// The clap check of the sound actions, measuring the desk against the front camera.
class SoundActionsClapTest : public SoundActionsTest {
 protected:
  // The check is started before the player begins, and the main queue is then drained, so that
  // what both have posted is done before the first clap is played.
  void start() {
    sound->clap().start(SourceID("mic"), SourceID("camA"));
    player.begin();
    main.runUntilIdle();
  }
  void play(double until, const ClapPlaying::Claps& claps) {
    player.play(until, claps, InputKey(SourceID("mic"), 0), InputKey(SourceID("camA"), 0));
  }
  // `nullopt` means no entry was made for the desk, so an untouched desk can be told from one with
  // a delay of 0.
  std::optional<int> delay() const {
    const auto entry = sound->settings(SourceID("mic"));
    return entry ? std::optional<int>(entry->delayMs) : std::nullopt;
  }
  using Case = Studio::ClapCheckPhase::Case;

  // Built together with the fixture, so what it is given must already exist when the base class
  // has been constructed. Something made later, in `SetUp()`, would be too late for `*maker`.
  ClapPlaying::ClapPlayer player{soundEngine, *maker, main};
};

TEST_F(SoundActionsClapTest, OnlyAMeasuredDelayIsAppliedAndTheCheckEndsEitherWay) {
  sound->applyClap();
  EXPECT_EQ(delay(), std::nullopt) << "no check";

  // The sound comes 60 ms early: the desk is held back by 60.
  start();
  // 11.99 is just short of the end of the check. Applying now changes no delay and doesn't end the
  // check, so the claps can go on to 12, where the phase turns to measured.
  play(11.99, {.shiftMs = -60});
  sound->applyClap();
  EXPECT_EQ(sound->clap().phase().kind(), Case::listening) << "still listening: left alone";
  EXPECT_EQ(delay(), std::nullopt);
  play(12, {.shiftMs = -60});
  ASSERT_EQ(sound->clap().phase().kind(), Case::measured);
  sound->applyClap();
  EXPECT_EQ(delay(), 60);
  EXPECT_EQ(sound->clap().phase().kind(), Case::idle);

  // Clicks 80 ms late on top of the 60 ms held back: the proposal brings the desk forward, more
  // than its sound arrives ahead; refused, and the check ends all the same.
  said.reset();
  // The delay of 60 from the first check is still in force here, and the refused proposal must
  // leave it at 60.
  start();
  play(12, {.shiftMs = 80});
  ASSERT_EQ(sound->clap().phase().kind(), Case::measured);
  sound->applyClap();
  EXPECT_TRUE(said.has_value());
  EXPECT_EQ(delay(), 60);
  EXPECT_EQ(sound->clap().phase().kind(), Case::idle);
}

// Finds out which sound and which picture a clap check would compare when either of them is asked
// about.
class SoundActionsClapPairTest : public SoundActionsTest {
 protected:
  // The church's catalogue, changed, in force everywhere.
  void use(List list) {
    // The engine and the sound actions must know the same catalogue. The engine comes first
    // because the next line moves the list away.
    engine->setSources(Studio::SavedInputs::registry(list));
    make(std::move(list), inputs.get());
    remake();
  }
  static List without(List list, const std::vector<std::string>& ids) {
    // The list was taken by value, so the caller's own catalogue keeps its inputs.
    std::erase_if(list, [&](const SavedInput& input) {
      return std::find(ids.begin(), ids.end(), input.id) != ids.end();
    });
    return list;
  }
  static List changed(List list, const std::string& id,
                      const std::function<void(SavedInput&)>& change) {
    // An id that is not in the list leaves it unchanged and reports nothing, so a misspelt id
    // would test the plain catalogue.
    for (SavedInput& input : list) {
      if (input.id == id) change(input);
    }
    return list;
  }
};

TEST_F(SoundActionsClapPairTest, TheTwoSourcesToMeasure) {
  using Pair = SoundActions::ClapPair;
  const auto pairedWith = [](const std::string& picture) {
    // `picture` is captured by copy because the returned function outlives the call that made it;
    // a reference would dangle.
    return [picture](SavedInput& input) { input.lipSyncWith = SourceID(picture); };
  };
  // A switcher's own sound is a sound device: the desk, listed after the app's sound here.
  const auto soundOfItsOwn = [](SavedInput& input) {
    input.who = InputKit::SavedSource{InputKit::InputRole::switcher, SourceID("mic"), {}};
  };
  List appFirst = churchList();
  // Positions 2 and 3 hold the desk and the app's sound, so the swap puts the app first. This
  // relies on the order of `churchList()`.
  std::swap(appFirst[2], appFirst[3]);
  struct Case {
    std::string name;
    List list;
    std::string asked;
    std::optional<Pair> want;
  };
  // A pair names the sound first and the picture second, whichever was asked for. A sound takes
  // the picture it is synced with, else the first camera. A picture takes a sound synced to it or
  // the sound of its own device, else the first sound listed. `appFirst` separates the last two:
  // camB gets "mic" through its own device although "app" is listed earlier. With no partner there
  // is no pair.
  const std::vector<Case> cases{
      {"a sound with its picture", changed(churchList(), "mic", pairedWith("camB")), "mic",
       Pair{SourceID("mic"), SourceID("camB")}},
      {"a sound takes the first camera", churchList(), "app",
       Pair{SourceID("app"), SourceID("camA")}},
      {"a sound with no camera", without(churchList(), {"camA", "camB"}), "mic", std::nullopt},
      {"a picture with a sound synced to it", changed(churchList(), "app", pairedWith("camB")),
       "camB", Pair{SourceID("app"), SourceID("camB")}},
      {"a picture with a sound of its own", changed(appFirst, "camB", soundOfItsOwn), "camB",
       Pair{SourceID("mic"), SourceID("camB")}},
      {"a picture takes the first sound listed", appFirst, "camB",
       Pair{SourceID("app"), SourceID("camB")}},
      {"a picture takes the first sound", churchList(), "camA",
       Pair{SourceID("mic"), SourceID("camA")}},
      {"a picture with no sound", without(churchList(), {"mic", "app"}), "camA", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.list);
    EXPECT_EQ(sound->clapPair(SourceID(c.asked)), c.want);
  }
  // The first sound that must be heard comes before the first sound.
  use(churchList());
  // Set after `use()`, which remakes the sound actions. "app" now wins over "mic", which stands
  // before it in the list.
  sound->setMustBeHeard(SourceID("app"), true);
  EXPECT_EQ(sound->clapPair(SourceID("camA")), (Pair{SourceID("app"), SourceID("camA")}));
}

}  // namespace
