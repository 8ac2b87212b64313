/*
 * Drives a PictureSizeSetting entirely through the closures it is built with, so that a chosen
 * height is ignored, refused by a lock, applied at once or held back until a check has passed. The
 * fixture stands at both ends: what the setting asks for lands in checked, answer and applied, and
 * what it asks about comes from lock and tallest. The main queue and its clock move only when a
 * test moves them, so a test chooses, answers the check and lets the queue run idle before it
 * looks at the outcome. Settings made one after another share the same preferences, which shows
 * what outlives a single object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Base64.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/MemoryPreferences.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Studio/Session/PictureSizeSetting.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::OutputSize;
using SetupStore::MacSettings;
using StreamBase::CanvasSize;
using Studio::PictureSizeSetting;
using Reading = StreamEngine::Headroom::Reading;

// A reading that keeps every budget, and one whose encoder dropped pictures.
Reading smooth(bool hasFan = true) {
  // The fan is the one value callers vary: it changes the sentence after a check, not the verdict.
  return {.median = 5, .p99 = 12, .lateShare = 0, .dropped = 0, .usesHardware = true,
          .heat = Platform::ThermalState::nominal, .hasFan = hasFan};
}
// Differs from smooth() in the dropped pictures alone, so a check that fails with this reading
// fails because of them.
Reading dropping() {
  Reading reading = smooth();
  reading.dropped = 4;
  return reading;
}

// A setting over preferences in memory, with a check the test answers by hand and closures it
// scripts.
class PictureSizeTest : public testing::Test {
 protected:
  // Each call gives a new setting over the same preferences, so a second one stands for a
  // relaunch. The closures read lock and tallest when they are called, so a test may change both
  // after the setting is made.
  std::unique_ptr<PictureSizeSetting> make() {
    return std::make_unique<PictureSizeSetting>(
        main, MacSettings(preferences), [this] { return lock; },
        [this](OutputSize size, std::function<void(Reading)> done) {
          // The check does no work: its completion is parked here and the check runs on until
          // finish() calls it. A second check started before that would overwrite the first
          // completion.
          checked.push_back(size);
          answer = std::move(done);
        },
        [this] { return tallest; }, [this](const CanvasSize& canvas) { applied.push_back(canvas); });
  }

  // Chooses and runs the main queue; true when the choice was over by then.
  bool choose(PictureSizeSetting& setting, int height) {
    // Shared rather than a plain local, because a choice that waits for a check calls its
    // completion from finish(), long after this function has returned.
    const auto over = std::make_shared<bool>(false);
    setting.choose(height, [over] { *over = true; });
    main.runUntilIdle();
    return *over;
  }
  // Ends the check that runs with that reading.
  void finish(const Reading& reading) {
    // Calling an empty function would throw, so a test that expected a check which never started
    // fails here instead.
    ASSERT_TRUE(answer);
    // Emptied before the call, so that a check started from within the completion keeps its own
    // answer, and a second finish() without a new check fails.
    std::function<void(Reading)> done = std::move(answer);
    answer = nullptr;
    done(reading);
    main.runUntilIdle();
  }

  Platform::ManualMainQueue main;
  SetupStore::MemoryPreferences preferences;
  // A second view of the preferences the setting uses, for seeding stored values and reading back
  // what it wrote.
  MacSettings settings{preferences};
  // Empty while the size may change; otherwise the sentence that refuses the change and is then
  // said.
  std::optional<std::string> lock;
  // Above 1080 by default, so that the advice about cameras stays out of the tests that compare
  // other sentences.
  std::optional<int> tallest = 2160;
  // In the order asked for, repeats included; its length shows whether a stored pass spared a
  // check.
  std::vector<OutputSize> checked;
  std::function<void(Reading)> answer;
  std::vector<CanvasSize> applied;
};

TEST_F(PictureSizeTest, StartsAtTheStoredCanvasAndTheStoredFailures) {
  struct Case {
    std::optional<CanvasSize> canvas;
    MacSettings::Headroom checks;
    OutputSize size;
    std::set<OutputSize> notOnThisMac;
  };
  // A stored canvas is enough by itself: 2560x1440 starts at 2K with no stored pass. The width
  // alone does not decide, as 2560x1080 reads as 1080p.
  const std::vector<Case> cases = {
      {std::nullopt, {}, OutputSize::p1080, {}},
      {CanvasSize(2560, 1440), {}, OutputSize::p1440, {}},
      {CanvasSize(3840, 2160), {{2160, true}}, OutputSize::p2160, {}},
      {CanvasSize(1280, 720), {}, OutputSize::p1080, {}},
      {CanvasSize(1920, 1200), {}, OutputSize::p1080, {}},
      {CanvasSize(2560, 1080), {{1440, false}, {2160, true}}, OutputSize::p1080,
       {OutputSize::p1440}},
      // Heights that are no size are passed over; 720p is a size, though never a canvas.
      {std::nullopt, {{720, false}, {1000, false}, {1080, false}, {4320, false}},
       OutputSize::p1080, {OutputSize::p720, OutputSize::p1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canvas ? std::to_string(c.canvas->width) + "x" + std::to_string(c.canvas->height)
                          : "no canvas");
    // Both values are written for every case, since the preferences outlive the loop and a case
    // would otherwise start from the one before.
    ASSERT_TRUE(preferences.setValue(c.canvas, "canvasSize"));
    settings.setHeadroom(c.checks);
    const auto setting = make();
    EXPECT_EQ(setting->size(), c.size);
    EXPECT_EQ(setting->canvas(), c.size.size());
    EXPECT_EQ(setting->notOnThisMac(), c.notOnThisMac);
    EXPECT_EQ(setting->checking(), std::nullopt);
    EXPECT_EQ(setting->said(), std::nullopt);
    EXPECT_EQ(setting->secondsLeft(), std::nullopt);
  }
}

TEST_F(PictureSizeTest, APassedCheckAppliesTheSizeAndANewObjectReadsItBack) {
  const auto setting = make();
  std::vector<std::optional<OutputSize>> checkingSeen;
  const Platform::Observation watch = setting->observeChecking(
      [&](const std::optional<OutputSize>& now) { checkingSeen.push_back(now); });

  bool over = false;
  setting->choose(1440, [&over] { over = true; });
  main.runUntilIdle();
  EXPECT_FALSE(over);
  EXPECT_EQ(checked, std::vector<OutputSize>{OutputSize::p1440});
  EXPECT_EQ(setting->checking(), OutputSize::p1440);
  // The three flags say chosen, being checked and failed here, so 1080p stays the chosen one while
  // 2K is checked.
  EXPECT_EQ(setting->choices(),
            (std::vector<PictureSizeSetting::Choice>{
                {1080, "1080p (recommended)", true, false, false},
                {1440, "2K", false, true, false},
                {2160, "4K", false, false, false},
            }));
  // Nothing is applied or stored while the check runs.
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
  EXPECT_TRUE(settings.headroom().empty());

  bool secondOver = false;
  // A second check never starts while one runs; that choice is over at once.
  setting->choose(2160, [&secondOver] { secondOver = true; });
  // The queue has not run since the call, so choose() itself called the completion.
  EXPECT_TRUE(secondOver);
  EXPECT_EQ(checked.size(), 1u);

  finish(smooth());
  EXPECT_TRUE(over);
  EXPECT_EQ(setting->size(), OutputSize::p1440);
  EXPECT_EQ(setting->checking(), std::nullopt);
  EXPECT_EQ(setting->secondsLeft(), std::nullopt);
  EXPECT_EQ(setting->said(), "This computer ran 2K smoothly in the check.");
  EXPECT_EQ(applied, std::vector<CanvasSize>{CanvasSize(2560, 1440)});
  // Exactly two changes: observing does not report the value already there, and the choice turned
  // away meanwhile adds none.
  EXPECT_EQ(checkingSeen,
            (std::vector<std::optional<OutputSize>>{OutputSize::p1440, std::nullopt}));
  EXPECT_EQ(setting->choices()[1], (PictureSizeSetting::Choice{1440, "2K", true, false, false}));

  // Read back by a new object: chosen at start, and applied again at once after 1080p without
  // another check.
  const auto later = make();
  EXPECT_EQ(later->size(), OutputSize::p1440);
  EXPECT_TRUE(choose(*later, 1080));
  EXPECT_EQ(later->size(), OutputSize::p1080);
  EXPECT_TRUE(choose(*later, 1440));
  EXPECT_EQ(later->size(), OutputSize::p1440);
  EXPECT_EQ(later->said(), std::nullopt);
  EXPECT_EQ(checked.size(), 1u);
  // The first entry comes from the old object and the other two from the new one, so starting at a
  // stored size applies nothing.
  EXPECT_EQ(applied, (std::vector<CanvasSize>{CanvasSize(2560, 1440), CanvasSize(1920, 1080),
                                              CanvasSize(2560, 1440)}));
}

TEST_F(PictureSizeTest, AFailedCheckMarksTheSizeAndChoosingItAgainChecksAgain) {
  const auto setting = make();
  EXPECT_FALSE(choose(*setting, 2160));
  finish(dropping());
  EXPECT_EQ(setting->size(), OutputSize::p1080);
  EXPECT_EQ(setting->notOnThisMac(), std::set<OutputSize>{OutputSize::p2160});
  EXPECT_EQ(setting->said(),
            "4K is not on this computer: it could not keep the picture smooth in the check.");
  EXPECT_TRUE(applied.empty());
  // The failure is stored under its height, while the size and the canvas stay as they were.
  EXPECT_EQ(settings.headroom(), (MacSettings::Headroom{{2160, false}}));
  EXPECT_EQ(setting->choices()[2], (PictureSizeSetting::Choice{2160, "4K", false, false, true}));

  // A new object knows the failure, and checks again when asked; a pass then lifts the mark.
  const auto later = make();
  EXPECT_EQ(later->notOnThisMac(), std::set<OutputSize>{OutputSize::p2160});
  EXPECT_FALSE(choose(*later, 2160));
  EXPECT_EQ(checked, (std::vector<OutputSize>{OutputSize::p2160, OutputSize::p2160}));
  finish(smooth());
  EXPECT_TRUE(later->notOnThisMac().empty());
  EXPECT_EQ(later->size(), OutputSize::p2160);
  // The pass replaces the failure under the same height instead of standing beside it.
  EXPECT_EQ(settings.headroom(), (MacSettings::Headroom{{2160, true}}));
}

TEST_F(PictureSizeTest, ALockKeepsTheSizeBeforeOrAfterTheCheck) {
  const auto setting = make();
  lock = "Stop the stream and recording to change the picture size.";
  // The lock is asked before a check begins, so the choice is over at once and no check is spent
  // on it.
  EXPECT_TRUE(choose(*setting, 1440));
  EXPECT_EQ(setting->said(), lock);
  EXPECT_EQ(setting->lock(), lock);
  EXPECT_TRUE(checked.empty());

  // A lock that appears while the check runs: the pass is kept, the size is not changed.
  lock.reset();
  EXPECT_FALSE(choose(*setting, 1440));
  // Set between the start of the check and its reading, so only asking the lock again at the end
  // can hold the size back.
  lock = "Carry on the service or start fresh first, then change the picture size.";
  finish(smooth());
  EXPECT_EQ(setting->said(), lock);
  EXPECT_EQ(setting->size(), OutputSize::p1080);
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(settings.headroom(), (MacSettings::Headroom{{1440, true}}));

  // Once free, the stored pass applies the size at once.
  lock.reset();
  EXPECT_TRUE(choose(*setting, 1440));
  EXPECT_EQ(setting->size(), OutputSize::p1440);
  EXPECT_EQ(checked.size(), 1u);
}

TEST_F(PictureSizeTest, TheAdviceFollowsTheVerdictTheFanAndTheCameras) {
  const std::string cameras4K = "Your cameras send 1080p. 4K makes the file bigger, not sharper.";
  EXPECT_EQ(PictureSizeSetting::camerasSentence("4K"), cameras4K);
  struct Case {
    std::optional<int> tallest;
    bool hasFan;
    std::string said;
  };
  const std::string ran = "This computer ran 4K smoothly in the check.";
  const std::string noFan = " This computer has no fan; 4K may slow down in a warm room.";
  // The camera sentence comes for heights up to and including 1080: 1080 gets it, while 1081 and
  // an unknown height do not. The parts join in the order verdict, fan, cameras.
  const std::vector<Case> cases = {
      {1080, false, ran + noFan + " " + cameras4K},
      {720, true, ran + " " + cameras4K},
      {1081, true, ran},
      {2160, false, ran + noFan},
      {std::nullopt, true, ran},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tallest.value_or(-1));
    // Without this, the pass stored in the round before would apply 4K with no check, and finish()
    // would find no answer waiting.
    preferences.set(std::nullopt, "canvasSize");
    preferences.set(std::nullopt, "headroomChecks");
    tallest = c.tallest;
    const auto setting = make();
    choose(*setting, 2160);
    finish(smooth(c.hasFan));
    EXPECT_EQ(setting->said(), c.said);

    // A size that passed before gets the camera advice alone; 1080p clears the line.
    EXPECT_TRUE(choose(*setting, 1080));
    EXPECT_EQ(setting->said(), std::nullopt);
    EXPECT_TRUE(choose(*setting, 2160));
    // The verdict and the fan belong to a check just run and are not repeated: 1080 without a fan
    // now gives the camera sentence alone, and 2160 without a fan gives nothing.
    EXPECT_EQ(setting->said(), c.tallest && *c.tallest <= 1080
                                   ? std::optional(cameras4K)
                                   : std::optional<std::string>());
  }
}

TEST_F(PictureSizeTest, HeightsThatAreNoChoiceAndTheChosenSizeDoNothing) {
  // A choice that got as far as the lock would say this sentence, so silence shows that these
  // heights are dropped before the lock is asked.
  lock = "Stop the stream and recording to change the picture size.";
  const auto setting = make();
  std::vector<std::optional<std::string>> heard;
  const Platform::Observation watch =
      setting->observeSaid([&](const std::optional<std::string>& now) { heard.push_back(now); });
  for (const int height : {720, 1000, 1080, 0, -1440, 4320}) {
    SCOPED_TRACE(height);
    EXPECT_TRUE(choose(*setting, height));
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(checked.empty());
  EXPECT_TRUE(applied.empty());
}

TEST_F(PictureSizeTest, SecondsLeftCountsDownFrom125AndStaysAt1UntilTheCheckEnds) {
  const auto setting = make();
  choose(*setting, 2160);
  struct Step {
    double after;  // seconds since the check began
    int left;
  };
  // The count is 125 less the whole seconds gone by, and at least 1: 60.25 gives 125 - 60 = 65,
  // 124.999 gives 1, and 125 would give 0 but stays at 1.
  const std::vector<Step> steps = {{0, 125},   {0.5, 125}, {1, 124},   {60.25, 65},
                                   {123, 2},   {123.5, 2}, {124, 1},   {124.999, 1},
                                   {125, 1},   {300, 1}};
  double now = 0;
  for (const Step& step : steps) {
    // The steps hold times since the check began but the clock moves by differences: from 1 to
    // 60.25 it advances 59.25.
    main.advance(step.after - now);
    now = step.after;
    EXPECT_EQ(setting->secondsLeft(), step.left) << step.after;
  }
  finish(smooth());
  EXPECT_EQ(setting->secondsLeft(), std::nullopt);
}

TEST_F(PictureSizeTest, ACheckThatEndsAfterTheSettingWentReachesNoOne) {
  auto setting = make();
  bool over = false;
  setting->choose(1440, [&over] { over = true; });
  // The parked completion outlives its setting, so calling it must neither reach the object that
  // is gone nor store or apply anything.
  setting.reset();
  finish(smooth());
  EXPECT_FALSE(over);
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(settings.headroom().empty());
}

// Settings another program wrote into the defaults file, of the wrong type or out of range,
// read as their defaults: 1080p, and no size marked, so 2K is checked when chosen.
TEST_F(PictureSizeTest, StoredValuesOfTheWrongTypeOrRangeReadAsTheDefaults) {
  // Puts the text, in base64, under the data key, so that the wrapper is well formed and only the
  // value inside it is wrong.
  const auto data = [](const std::string& json) {
    return R"({"data": ")" + Platform::base64Encoded(json) + R"("})";
  };
  // The first four are no data at all; the others are data whose content is no usable canvas.
  const std::vector<std::string> canvases = {
      R"({"integer": 2160})",
      R"({"string": "3840x2160"})",
      R"({"boolean": true})",
      "2160",
      data(R"({"width": -5, "height": 1440})"),
      data(R"({"width": 2560, "height": -5})"),
      data(R"({"width": 1e300, "height": 1440})"),
      data(R"({"width": 2560, "height": NaN})"),
      data(R"({"width": 2560.5, "height": 1440})"),
      data("[2560, 1440]"),
  };
  // One bad entry spoils the whole map: the 1440 marked false beside a bad 2160 is not read as a
  // failure either. A number is not taken for a boolean, so 0 does not mean false.
  const std::vector<std::string> checks = {
      R"({"integer": -5})",
      data(R"({"1440": false, "2160": 1e300})"),
      data(R"({"1440": false, "-5": false})"),
      data(R"({"1440": NaN})"),
      data(R"({"1440": false, "1e300": false})"),
      data(R"({"1440": 0})"),
      data("[false]"),
  };
  // The shorter list starts over: with ten canvases and seven checks, the eighth canvas meets the
  // first check again. Each text is used at least once, but not each pairing.
  for (std::size_t index = 0; index < std::max(canvases.size(), checks.size()); ++index) {
    const std::string canvas = canvases[index % canvases.size()];
    const std::string check = checks[index % checks.size()];
    SCOPED_TRACE(canvas + " " + check);
    TestSupport::TemporaryFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the defaults are opened on it.
    std::ofstream(folder / "defaults.json")
        << R"({"canvasSize": )" << canvas << R"(, "headroomChecks": )" << check << "}";
    SetupStore::Defaults defaults(folder / "defaults.json");
    SetupStore::UserDefaultsPreferences stored(defaults);
    // These belong to the fixture and would otherwise carry the check of the round before into
    // this one.
    checked.clear();
    answer = nullptr;
    // Built by hand because make() uses the preferences in memory, while this one has to read the
    // file.
    PictureSizeSetting setting(
        main, MacSettings(stored), [] { return std::nullopt; },
        [this](OutputSize size, std::function<void(Reading)> done) {
          checked.push_back(size);
          answer = std::move(done);
        },
        [] { return std::nullopt; }, [](const CanvasSize&) {});
    EXPECT_EQ(setting.size(), OutputSize::p1080);
    EXPECT_TRUE(setting.notOnThisMac().empty());
    EXPECT_FALSE(choose(setting, 1440));
    EXPECT_EQ(checked, std::vector<OutputSize>{OutputSize::p1440});
    finish(smooth());
    // The bad canvas does not stand in the way of a new one: the pass overwrites it with a value
    // that reads back.
    EXPECT_EQ(MacSettings(stored).canvasSize(), CanvasSize(2560, 1440));
  }
}

}  // namespace
