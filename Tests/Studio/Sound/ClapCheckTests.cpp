/*
 * Drives whole clap checks against the fixture engine, on a main queue whose clock the tests move
 * by hand, so verdicts due after 5 or 12 seconds come without waiting. start() begins a check and
 * sets the block and picture counters to zero; play() then feeds sound and pictures in 10 ms
 * steps, carrying on where the previous call stopped. That lets a test stop one step before a
 * deadline, look at the phase, and play the single step that reaches it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "ClapCheckPrinting.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "Studio/Sound/ClapCheck.h"
#include "Studio/Support/StudioFixture.h"

namespace {

using namespace StudioFixtures;
using namespace EngineFixtures;
using StreamBase::InputKey;
using Studio::ClapCheck;
using Phase = Studio::ClapCheckPhase;

// What the synthetic inputs send, in seconds after the check's start: a dark picture that
// flashes white for one picture at each clap (30 pictures a second), and a quiet tone with a
// sharp click at each clap, `shiftMs` later than the flash.
struct Claps {
  // Whole multiples of 1/30 s keep click and flash aligned, since the flash goes to the nearest
  // picture: a clap at 2.01 s would flash with picture 60, at 2.00 s, and add 10 ms to the shift.
  std::vector<double> at = {2, 3, 4};
  double shiftMs = 0;
  bool pictures = true;
  bool sound = true;
};

class ClapCheckTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    // The lambda hands out `names` as it is at each call, so a test may rename or clear sources
    // after this.
    check = std::make_unique<ClapCheck>(*runner, main, [this] { return names; });
  }
  // The check goes before the engine whose watch it holds.
  void TearDown() override {
    check.reset();
    StudioTest::TearDown();
  }

  void start(const InputKey& sound = mic, const InputKey& picture = camA) {
    check->start(sound.id, picture.id);
    // The clock has not moved since the check began, so play() and the check count seconds from
    // the same zero.
    startedAt = main.now().seconds();
    step = 0;
    frame = 0;
    main.runUntilIdle();
  }

  // Sends what `claps` says and moves the main queue's clock on, 10 ms at a time, until that
  // many seconds after the start.
  void play(double until, const Claps& claps, const InputKey& sound = mic,
            const InputKey& picture = camA) {
    std::shared_ptr<SoundKit::SoundRing> ring;
    if (claps.sound) {
      ring = soundEngine->ring(sound,
                               SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
    }
    const auto camera = maker->newest(picture);
    ASSERT_NE(camera, nullptr);
    std::vector<float> block(960);
    // Rounded because a product such as 4.99 * 100 need not be exactly 499; after play(4.99),
    // play(5) sends exactly one more block.
    for (; step < std::lround(until * 100); ++step) {
      const double blockAt = static_cast<double>(step) / 100;
      if (ring) {
        for (int f = 0; f < 480; ++f) {
          const double t = blockAt + f / 48000.0;
          float value = 0.005f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * t));
          for (const double clap : claps.at) {
            const double since = t - (clap + claps.shiftMs / 1000);
            // The small tolerance keeps the click's first and loudest sample when rounding puts t
            // just below the clap.
            if (since >= -1e-9 && since < 0.005) {
              value = (f % 2 == 0 ? 0.8f : -0.8f) * static_cast<float>(std::exp(-since / 0.001));
            }
          }
          block[2 * static_cast<std::size_t>(f)] = block[2 * static_cast<std::size_t>(f) + 1] =
              value;
        }
        // Written before it is rendered, and both before the clock moves, so what runs at the
        // step's end finds the input up to that moment.
        ring->write(block, at(startedAt + blockAt));
        soundEngine->render(at(startedAt + blockAt));
      }
      // The pictures of this block's 10 ms: picture k shows at k / 30 s.
      for (; claps.pictures && 10 * frame < 3 * (step + 1); ++frame) {
        // The loop's bound is frame / 30 < (step + 1) / 100 in whole numbers: picture 1, at 33.3
        // ms, goes out in step 3, as 10 < 12. With pictures off the counter stands still, so
        // switching them on in a later call would send the missed ones at once.
        bool flash = false;
        for (const double clap : claps.at) flash = flash || std::lround(clap * 30) == frame;
        camera->deliver(startedAt + static_cast<double>(frame) / 30, flash ? 235 : 16);
      }
      main.advance(0.01);
    }
  }

  double delayOf(const InputKey& sound) const {
    const auto& sources = engine->soundSettings().sources;
    const auto found = sources.find(sound.id);
    return found == sources.end() ? 0 : found->second.delayMs;
  }
  // The settings passed hold this one source and are not merged here with those in force.
  void setDelay(const InputKey& sound, int delayMs) {
    engine->setSoundSettings(
        {StreamBase::Gain::unity,
         {{sound.id, SoundKit::SoundSettings::Source(delayMs, false, false, false)}}});
  }
  // Asked of the engine rather than the check, so it also shows a watch left behind after the
  // check is destroyed.
  bool watching() const { return !soundEngine->setup()->sourceSinks.empty(); }

  std::unordered_map<SourceID, std::string> names = {{SourceID("camA"), "Pulpit camera"},
                                                     {SourceID("mic"), "Lectern microphone"}};
  std::unique_ptr<ClapCheck> check;
  double startedAt = 0;
  std::int64_t step = 0;
  std::int64_t frame = 0;
};

// offsetMs is shiftMs plus currentMs: a click sent 20 ms early through a 100 ms delay is heard 80
// ms late.
struct Measuring {
  const char* name;
  double shiftMs;  // of the click against the flash, as the input sends it
  int currentMs;   // the sound source's delay in force, which the engine adds to the shift
  int offsetMs;    // what the check should measure
};
void PrintTo(const Measuring& c, std::ostream* out) { *out << c.name; }

class ClapCheckMeasuringTest : public ClapCheckTest,
                               public ::testing::WithParamInterface<Measuring> {};

TEST_P(ClapCheckMeasuringTest, MeasuresTheOffsetOfTheClapsAndProposesTheDelay) {
  const Measuring& c = GetParam();
  if (c.currentMs != 0) setDelay(mic, c.currentMs);
  start();
  play(11.99, {.shiftMs = c.shiftMs});
  ASSERT_EQ(check->phase().kind(), Phase::Case::listening)
      << ::testing::PrintToString(check->phase());
  EXPECT_EQ(check->phase().heard(), 3);
  EXPECT_EQ(check->proposal(), std::nullopt);
  EXPECT_TRUE(watching());

  play(12, {.shiftMs = c.shiftMs});
  const Phase& phase = check->phase();
  ASSERT_EQ(phase.kind(), Phase::Case::measured) << ::testing::PrintToString(phase);
  EXPECT_NEAR(phase.offsetMs(), c.offsetMs, 10);
  // Worked from the offset measured, not the table's, since the two may differ by up to 10 ms. An
  // offset of 83 at a delay of 100 rounds to 80 and expects 20; one of 7 is under 10 and leaves
  // 100. The cases stay well inside -200 ... 1000, so no clamping is repeated here.
  const int rounded = static_cast<int>(std::lround(phase.offsetMs() / 10.0)) * 10;
  const int expected = std::abs(phase.offsetMs()) < 10 ? c.currentMs : c.currentMs - rounded;
  EXPECT_EQ(phase.delayMs(), expected);
  EXPECT_EQ(check->proposal(), (ClapCheck::Proposal{mic.id, expected}));
  EXPECT_FALSE(watching()) << "a finished check lets its inputs go";
  EXPECT_EQ(delayOf(mic), c.currentMs) << "the check only proposes";
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, ClapCheckMeasuringTest,
    ::testing::Values(Measuring{"late", 80, 0, 80}, Measuring{"early", -60, 0, -60},
                      Measuring{"together", 0, 0, 0},
                      // The engine's delay is in the sound heard, so the proposal moves from it.
                      Measuring{"lateOverADelay", -20, 100, 80},
                      Measuring{"togetherOverADelay", -93, 100, 7}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ClapCheckTest, GivesUpAtFiveSecondsNamingTheSourceThatSendsNothing) {
  struct Case {
    Claps claps;
    bool named;
    std::string sentence;
  };
  const std::vector<Case> cases = {
      {{.pictures = false}, true, "Pulpit camera is not sending a picture."},
      {{.pictures = false}, false, "The camera is not sending a picture."},
      {{.pictures = false, .sound = false}, true, "Pulpit camera is not sending a picture."},
      {{.sound = false}, true, "Lectern microphone has no sound. Check its cable."},
      {{.sound = false}, false, "The microphone has no sound. Check its cable."},
  };
  const auto saved = names;
  // One check and engine serve all cases, so each start() must also forget what the inputs sent
  // for the case before: the first case sends sound, the fourth must still find none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    names = c.named ? saved : decltype(names){};
    start();
    play(4.99, c.claps);
    EXPECT_EQ(check->phase().kind(), Phase::Case::listening)
        << ::testing::PrintToString(check->phase());
    play(5, c.claps);
    EXPECT_EQ(check->phase(), Phase::failed(c.sentence));
    EXPECT_EQ(ClapCheck::sentence(check->phase()), c.sentence);
    EXPECT_EQ(check->proposal(), std::nullopt);
    EXPECT_FALSE(watching());
  }
}

TEST_F(ClapCheckTest, SoundWithoutClapsIsJudgedAtTwelveSeconds) {
  start();
  // The tone and the dark pictures still arrive, so the failure at five seconds does not apply and
  // the check runs its full length.
  play(12, {.at = {}});
  EXPECT_EQ(check->phase(), Phase::failed("I did not hear a clear clap."));
}

TEST_F(ClapCheckTest, ListeningTellsAtMostThreeClapsAndTheLoudestSampleSinceTheLastLook) {
  start();
  const Claps five{.at = {1, 2, 3, 4, 5}};
  play(2.25, five);
  EXPECT_EQ(check->phase().heard(), 2);
  EXPECT_NEAR(check->phase().level(), 0.8, 0.01) << "the look after the clap at 2 s";
  // A look falls between 2.25 s and 2.5 s and takes its peak anew, without the click.
  play(2.5, five);
  EXPECT_NEAR(check->phase().level(), 0.005, 0.001) << "only the tone since";
  std::vector<int> heard;
  const auto watched =
      check->observePhase([&](const Phase& phase) { heard.push_back(phase.heard()); });
  play(6, five);
  EXPECT_EQ(check->phase().heard(), 3);
  EXPECT_LE(*std::max_element(heard.begin(), heard.end()), 3);
}

TEST_F(ClapCheckTest, StartingAgainEndsTheRunningCheckAndCountsFromNothing) {
  names[SourceID("camB")] = "Side camera";
  start();
  // The blocks end just short of 3 s, so of the claps at 2, 3 and 4 only the first has been sent.
  play(3, {});
  EXPECT_EQ(check->phase().heard(), 1);

  // The second check watches camB and the app's sound. camA's pictures counted for the first
  // check only: with camB silent the second fails as if nothing had been sent.
  start(app, camB);
  EXPECT_EQ(check->sound(), app.id);
  EXPECT_EQ(check->picture(), camB.id);
  ASSERT_EQ(soundEngine->setup()->sourceSinks.size(), 1u);
  EXPECT_EQ(soundEngine->setup()->sourceSinks.front().key, app);
  EXPECT_EQ(check->phase(), Phase::listening(0, 0));
  play(4.99, {.pictures = false}, app, camB);
  EXPECT_EQ(check->phase().kind(), Phase::Case::listening) << "the first check's timer is gone";
  play(5, {.pictures = false}, app, camB);
  EXPECT_EQ(check->phase(), Phase::failed("Side camera is not sending a picture."));
}

TEST_F(ClapCheckTest, CancellingEndsTheCheckAndItsWatch) {
  check->cancel();
  EXPECT_EQ(check->phase(), Phase::idle()) << "nothing to cancel";
  EXPECT_FALSE(watching());

  start();
  play(1, {});
  check->cancel();
  EXPECT_EQ(check->phase(), Phase::idle());
  EXPECT_FALSE(watching());
  EXPECT_EQ(check->sound(), mic.id) << "the sources of the last check stay";
  // Past both the 5 and the 12 second marks, so a timer still running would have changed the
  // phase.
  main.advance(13);
  EXPECT_EQ(check->phase(), Phase::idle()) << "no look after the cancel";

  // A check dropped while it runs ends its watch, and its timer does not outlive it.
  start();
  check.reset();
  EXPECT_FALSE(watching());
  // No expectation follows: a look still queued would run here on the destroyed check.
  main.advance(1);
}

TEST_F(ClapCheckTest, ASourceNoLongerInTheAppFailsAtOnce) {
  start();
  check->cancel();
  InputKit::SourceRegistry sources = engine->sources();
  sources.remove(SourceID("camB"));
  engine->setSources(sources);
  main.runUntilIdle();

  for (const auto& [sound, picture] : {std::pair{SourceID("mic"), SourceID("camB")},
                                       std::pair{SourceID("gone"), SourceID("camA")}}) {
    // Called directly, not through start(), so the failure is seen before the main queue runs.
    check->start(sound, picture);
    EXPECT_EQ(check->phase(), Phase::failed("That source is no longer in the app."));
    EXPECT_EQ(check->sound(), mic.id) << "the earlier sources stay";
    EXPECT_EQ(check->picture(), camA.id);
    EXPECT_FALSE(watching());
    main.advance(13);
    EXPECT_EQ(check->phase(), Phase::failed("That source is no longer in the app."))
        << "no timer runs";
  }
  check->cancel();
  EXPECT_EQ(check->phase(), Phase::idle());
}

}  // namespace
