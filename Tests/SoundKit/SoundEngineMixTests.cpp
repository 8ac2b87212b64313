#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "MixPlans.h"
#include "SoundKit/Chain/NoiseGate.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "Support/LogCapture.h"
#include "SyntheticInput.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKit::ListenChoice;
using SoundKit::NotHeard;
using SoundKit::SoundEngine;
using SoundKit::SoundSettings;
using SoundKitTests::hostTime;
using SoundKitTests::key;
using SoundKitTests::plan;
using SoundKitTests::rising;
using SoundKitTests::steady;
using SoundKitTests::SyntheticInput;
using StreamBase::AudioBlock;
using StreamBase::Gain;
using StreamBase::InputKey;
using StreamBase::MixPlan;
using StreamBase::SourceID;

constexpr auto host = AudioFormat::Clock::host;
constexpr auto device = AudioFormat::Clock::device;
constexpr int frames = AudioBlock::frames;

SoundSettings::Source with(int delayMs, bool cuts = false, bool evens = false, bool must = false) {
  return SoundSettings::Source(delayMs, cuts, evens, must);
}

// The gain `h` frames into an equal-power move from `from` to `to` over `length` frames.
double fade(double from, double to, std::int64_t h, std::int64_t length) {
  if (h + 1 >= length) return to;
  const double theta =
      static_cast<double>(h + 1) / static_cast<double>(length) * std::numbers::pi / 2;
  return std::sqrt(from * from * std::cos(theta) * std::cos(theta) +
                   to * to * std::sin(theta) * std::sin(theta));
}

// Checks every frame of a block against what it should hold, channel by channel.
void expectFrames(const AudioBlock& block,
                  const std::function<double(int frame, int channel)>& expected,
                  const std::string& what, double tolerance = 2e-6) {
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double want = expected(i, c);
      ASSERT_NEAR(block.samples[2 * static_cast<std::size_t>(i) + c], want, tolerance)
          << what << ", frame " << i << ", channel " << c;
    }
  }
}

void expectSteady(const AudioBlock& block, double left, double right, const std::string& what,
                  double tolerance = 2e-6) {
  expectFrames(
      block, [&](int, int c) { return c == 0 ? left : right; }, what, tolerance);
}

class RecordingSink final : public StreamBase::AudioSink {
 public:
  void audio(const AudioBlock& block) override {
    // Keeping the blocks is the test's own bookkeeping inside the mix's real-time section.
    const TestSupport::AllowAllocations keeping;
    blocks.push_back(block);
  }
  std::vector<AudioBlock> blocks;
};

// A sound engine with its inputs, mixed the way the mix loop does: before the block of time T
// every input has delivered its sound up to T + 0.2 s less its own lag.
class Mix {
 public:
  explicit Mix(SoundSettings settings = SoundSettings{Gain::unity, {}})
      : engine(std::make_unique<SoundEngine>(std::move(settings))),
        program(std::make_shared<RecordingSink>()),
        listened(std::make_shared<RecordingSink>()) {
    engine->attachProgram(program);
  }

  SyntheticInput& input(const InputKey& k, AudioFormat format, SyntheticInput::Sound sound,
                        double lag = 0) {
    inputs_.push_back(
        Input{std::make_unique<SyntheticInput>(engine->ring(k, format), std::move(sound)), lag});
    return *inputs_.back().input;
  }

  SoundEngine::Blocks at(int block) {
    const double seconds = block / 100.0;
    for (Input& input : inputs_) input.input->deliverUntil(seconds + 0.2 - input.lag);
    return engine->render(hostTime(seconds));
  }

  // Mixes the blocks from `first` up to, not including, `last`.
  void run(int first, int last) {
    for (int k = first; k < last; ++k) at(k);
  }

  std::unique_ptr<SoundEngine> engine;
  std::shared_ptr<RecordingSink> program;
  std::shared_ptr<RecordingSink> listened;

 private:
  struct Input {
    std::unique_ptr<SyntheticInput> input;
    double lag;
  };
  std::vector<Input> inputs_;
};

TEST(SoundEngineMix, MixesTheBlocksThatFellDueAtATick) {
  struct Case {
    std::int64_t tick;
    std::optional<std::int64_t> after;
    std::vector<double> secondsBefore;  // before the tick's time, oldest first
  };
  std::vector<double> hundred;
  for (int k = 99; k >= 0; --k) hundred.push_back(k / 100.0 + 0.2);
  const MediaTime at = MediaTime::make(123'456'789'000, MediaTime::nanosecondTimescale);
  for (const Case& c : std::vector<Case>{{6, 5, {0.2}},
                                         {10, 4, {0.25, 0.24, 0.23, 0.22, 0.21, 0.2}},
                                         {500, 100, hundred},
                                         {7, std::nullopt, {0.2}},
                                         {3, 3, {0.2}},
                                         {3, 9, {0.2}}}) {
    const SoundEngine::BlockTimes times = SoundEngine::stamps(c.tick, at, c.after);
    ASSERT_EQ(times.size(), c.secondsBefore.size()) << c.tick;
    for (std::size_t i = 0; i < times.size(); ++i) {
      EXPECT_EQ(times[i], at.advanced(-c.secondsBefore[i])) << c.tick << " " << i;
      EXPECT_EQ(times[i].timescale, at.timescale);
    }
  }
  // Halves of a tick round away from zero.
  EXPECT_EQ(SoundEngine::stamps(1, MediaTime::make(1000, 600), 0)[0], MediaTime::make(880, 600));
  EXPECT_EQ(SoundEngine::stamps(2, MediaTime::make(1000, 600), 0)[0].value, 874);
}

TEST(SoundEngineMix, MixesSilenceForEverySinkWithoutSources) {
  Mix mix(SoundSettings{Gain(0.5f), {}});
  auto second = std::make_shared<RecordingSink>();
  mix.engine->attachProgram(second);
  mix.engine->attachListen(std::make_shared<SoundKit::ListenOutput>(48000, 0.06));
  for (int k = 0; k < 5; ++k) {
    const SoundEngine::Blocks blocks = mix.at(k);
    expectSteady(blocks.program, 0, 0, "program");
    expectSteady(blocks.listen, 0, 0, "listen");
  }
  ASSERT_EQ(mix.program->blocks.size(), 5u);
  ASSERT_EQ(second->blocks.size(), 5u);
  EXPECT_EQ(mix.program->blocks[3].time, hostTime(0.03));
  EXPECT_TRUE(mix.engine->levels().empty());
}

// Two sources at 48 and 44.1 kHz through a service: they fade in, the master changes, a plan
// ramps one of them from a frame inside a block, one leaves; taps, the listen mix, the
// must-be-heard judgement and the read-ahead are followed all the way.
TEST(SoundEngineMix, MixesSourcesAtBothRatesThroughPlansMasterChangesAndALeaver) {
  const double late = 0.1 - 1 / 48000.0;  // the speech arrives just under 100 ms late
  SoundSettings settings{
      Gain::unity,
      {{SourceID("speech"), with(-150)}, {SourceID("pastor"), with(0, false, false, true)}}};
  Mix mix(settings);
  TestSupport::LogCapture log;
  mix.input(key("speech"), AudioFormat(48000, 2, host), steady(0.2f, 0.1f), late);
  mix.input(key("music"), AudioFormat(44100, 2, device), steady(0.1f, -0.05f));
  auto tap = std::make_shared<SoundKit::SourceTap>();
  mix.engine->attachSource(key("music"), tap);
  mix.engine->attachListen(std::make_shared<SoundKit::ListenOutput>(48000, 0.06));

  // Both fade in from 0 over the first block.
  mix.engine->setPlan(plan({{key("speech"), 1}, {key("music"), 0.5f}, {key("pastor"), 1}}));
  const AudioBlock first = mix.at(100).program;
  expectFrames(
      first,
      [](int i, int c) {
        return (c == 0 ? 0.2 + 0.5 * 0.1 : 0.1 - 0.5 * 0.05) * fade(0, 1, i, frames);
      },
      "fading in");
  EXPECT_EQ(first.samples[2 * 479], 0.25f);
  mix.run(101, 110);
  expectSteady(mix.program->blocks.back(), 0.25, 0.075, "steady");

  // The pastor must be heard and is on air, but has no ring.
  EXPECT_EQ(mix.engine->notHeard(),
            (std::vector<NotHeard>{{SourceID("pastor"), NotHeard::Reason::missing}}));
  // The speech asked for 150 ms of read-ahead but arrives too late for more than 90 ms.
  EXPECT_EQ(mix.engine->readAheadMs(SourceID("speech")), 90);
  SoundSettings further = settings;
  further.sources.insert_or_assign(SourceID("speech"), with(-100));
  EXPECT_EQ(mix.engine->refusal(further),
            "This sound arrives too late to be brought forward by more than 90 ms.");
  further.sources.insert_or_assign(SourceID("speech"), with(-90));
  EXPECT_EQ(mix.engine->refusal(further), std::nullopt);

  // Master 1 to 0.5: the block ramps linearly, the next ones are halved.
  settings.master = Gain(0.5f);
  mix.engine->setSettings(settings);
  expectFrames(
      mix.at(110).program,
      [](int i, int c) { return (c == 0 ? 0.25 : 0.075) * (1 - 0.5 * (i + 1) / frames); },
      "master ramp");
  expectSteady(mix.at(111).program, 0.125, 0.0375, "halved");

  // The music rises to 1 along a plan ramp that starts 120 frames into block 170 and lasts
  // a second; until then it stays at 0.5.
  mix.engine->setPlan(plan({{key("speech"), 1}, {key("music"), 1}, {key("pastor"), 1}},
                           MixPlan::Ramp{hostTime(1.7025), 1.0}));
  mix.run(112, 170);
  expectSteady(mix.program->blocks.back(), 0.125, 0.0375, "before the ramp");
  const auto ramped = [](std::int64_t h) { return h < 0 ? 0.5 : fade(0.5, 1, h, 48000); };
  for (int k = 170; k <= 270; ++k) {
    const AudioBlock block = mix.at(k).program;
    if (k != 170 && k != 220 && k != 269 && k != 270) continue;
    const std::int64_t into = (k - 170) * frames - 120;
    expectFrames(
        block,
        [&](int i, int c) {
          return 0.5 * (c == 0 ? 0.2 + 0.1 * ramped(into + i) : 0.1 - 0.05 * ramped(into + i));
        },
        "ramp at block " + std::to_string(k));
  }
  mix.run(271, 290);
  expectSteady(mix.program->blocks.back(), 0.15, 0.025, "after the ramp");

  // The operator listens to the whole program before the master ramp and the limiter.
  mix.engine->listen(ListenChoice::programWithout({}), 1);
  expectSteady(mix.at(290).listen, 0.15, 0.025, "listening without nobody");
  mix.run(291, 300);

  // The music leaves: it fades out over one block in the program, and leaves the listen mix
  // at once.
  mix.engine->remove(key("music"));
  const SoundEngine::Blocks leaving = mix.at(300);
  expectFrames(
      leaving.program,
      [](int i, int c) {
        return 0.5 *
               (c == 0 ? 0.2 + 0.1 * fade(1, 0, i, frames) : 0.1 - 0.05 * fade(1, 0, i, frames));
      },
      "leaving");
  expectSteady(leaving.listen, 0.1, 0.05, "listen without the music");
  expectSteady(mix.at(301).program, 0.1, 0.05, "after leaving");
  EXPECT_EQ(mix.engine->levels().count(key("music")), 0u);
  EXPECT_EQ(mix.engine->levels().count(key("speech")), 1u);

  // The tap heard the music before its gain, every block it was mixed, at the block's time.
  int taken = 0;
  tap->take([&](std::vector<float> samples, double seconds) {
    EXPECT_NEAR(samples[0], 0.1f, 2e-6);
    EXPECT_NEAR(samples[1], -0.05f, 2e-6);
    EXPECT_DOUBLE_EQ(seconds, (100 + taken) / 100.0);
    ++taken;
  });
  EXPECT_EQ(taken, 200);

  EXPECT_EQ(mix.program->blocks.size(), 202u);
  mix.engine.reset();  // writes what the mix thread logged
  std::vector<std::string> lines;
  for (const auto& record : log.records()) {
    if (record.category == "SoundKit") lines.push_back(record.message);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Sound source speech arrives too late to be read 150 ms ahead: 90 ms"}));
}

TEST(SoundEngineMix, ReadsASourceAheadAsFarAsItArrivesEarlyAndDelaysAnother) {
  struct Case {
    int delayMs;
    double lag;
    double shift;  // seconds by which the source's sound is heard early (positive) or late
  };
  // A lag just under 100 ms leaves a little more than 90 ms, which a host-clock input reads
  // from the nearest whole frame.
  for (const Case& c : {Case{-150, 0.02, 0.15}, Case{-150, 0.1 - 1 / 48000.0, 0.09 + 1 / 48000.0},
                        Case{-50, 0, 0.05}, Case{120, 0, -0.12}, Case{0, 0.1, 0}}) {
    Mix mix(SoundSettings{Gain::unity, {{SourceID("s"), with(c.delayMs)}}});
    mix.input(key("s"), AudioFormat(48000, 2, host), rising(0.1), c.lag);
    mix.engine->setPlan(plan({{key("s"), 1}}));
    mix.run(100, 150);
    expectFrames(
        mix.at(150).program,
        [&](int i, int ch) {
          const double sound = 0.1 * (1.5 + c.shift + i / 48000.0);
          return ch == 0 ? sound : -sound;
        },
        "delay " + std::to_string(c.delayMs), 1e-6);
  }
}

// A source read 200 ms ahead if it can be, whose sound names its own time, so that each block
// shows how far ahead it was read.
class ReadAhead {
 public:
  explicit ReadAhead(double lag_)
      : lag(lag_),
        mix_(SoundSettings{Gain::unity, {{SourceID("s"), with(-200)}}}),
        input_(mix_.input(key("s"), AudioFormat(48000, 2, host), rising(0.1))) {
    mix_.engine->setPlan(plan({{key("s"), 1}}));
  }

  // The seconds ahead block `k` was read; without `delivered` the input sends nothing before it.
  double at(int k, bool delivered = true) {
    if (delivered) input_.deliverUntil(k / 100.0 + 0.2 - lag);
    const AudioBlock block = mix_.engine->render(hostTime(k / 100.0)).program;
    return block.samples[0] / 0.1 - k / 100.0;
  }

  double lag;

 private:
  Mix mix_;
  SyntheticInput& input_;
};

TEST(SoundEngineMix, RaisesTheReadAheadOnlyOnceTwoBlocksMoreArePossible) {
  ReadAhead source(0.1);
  for (int k = 100; k < 110; ++k) source.at(k);
  EXPECT_NEAR(source.at(110), 0.09, 1e-5);
  // The input now arrives 50 ms earlier; its lag falls 0.5 ms a block, and the read-ahead
  // waits until 20 ms more are possible: 40 blocks later.
  source.lag = 0.05;
  int k = 111;
  for (; k < 200 && source.at(k) < 0.0901; ++k) {
  }
  EXPECT_EQ(k, 151);
  EXPECT_NEAR(source.at(k + 1), 0.1105, 0.0005);
}

TEST(SoundEngineMix, DropsTheReadAheadToABlockBelowWhatIsPossible) {
  ReadAhead source(0.05);
  source.at(100);
  // A new asked value is taken at once, as far as possible.
  EXPECT_NEAR(source.at(101), 0.14, 1e-5);
  for (int k = 102; k < 110; ++k) source.at(k);
  // One delivery missed makes the source 10 ms later: 130 ms are possible, 120 are taken.
  source.at(110, false);
  EXPECT_NEAR(source.at(111), 0.12, 1e-5);
  EXPECT_NEAR(source.at(112), 0.12, 1e-5);
}

TEST(SoundEngineMix, ReadsProcessesMetersAndTapsASourceTheMixDoesNotHear) {
  Mix mix;
  mix.input(key("quiet"), AudioFormat(48000, 2, host), steady(0.3f, 0.3f));
  auto tap = std::make_shared<SoundKit::SourceTap>();
  mix.engine->attachSource(key("quiet"), tap);
  mix.engine->setPlan(plan({{key("other"), 1}}));
  mix.run(0, 20);
  expectSteady(mix.program->blocks.back(), 0, 0, "program");
  const auto levels = mix.engine->levels();
  ASSERT_EQ(levels.count(key("quiet")), 1u);
  EXPECT_NEAR(levels.at(key("quiet")).level, 0.3f, 1e-6);
  EXPECT_TRUE(levels.at(key("quiet")).hasSignal);
  int taken = 0;
  tap->take([&](std::vector<float> samples, double) {
    if (taken++ > 0) {
      EXPECT_EQ(samples[0], 0.3f);
    }
  });
  EXPECT_EQ(taken, 20);
}

TEST(SoundEngineMix, SilencesOnlyTheSourceWhoseBlockIsNotANumber) {
  Mix mix;
  const double broken = 1.5 + 100 / 48000.0;
  mix.input(key("bad"), AudioFormat(48000, 2, host), [=](double t, int) {
    return std::abs(t - broken) < 1e-7 ? std::numeric_limits<float>::quiet_NaN() : 0.2f;
  });
  mix.input(key("good"), AudioFormat(48000, 2, host), steady(0.1f, 0.1f));
  mix.engine->setPlan(plan({{key("bad"), 1}, {key("good"), 1}}));
  mix.run(100, 150);
  expectSteady(mix.at(150).program, 0.1, 0.1, "the broken block");
  // The broken source's meter heard silence.
  EXPECT_NEAR(mix.engine->levels().at(key("bad")).level, 0.2f * 0.977237f, 1e-6);
  expectSteady(mix.at(151).program, 0.3, 0.3, "the next block");
}

TEST(SoundEngineMix, CrossfadesATurnOfTheNoiseCutAndStartsAFreshGateEachTime) {
  SoundSettings settings{Gain::unity, {{SourceID("mic"), with(0)}}};
  Mix mix(settings);
  // Loud enough to open a gate at once.
  mix.input(key("mic"), AudioFormat(48000, 2, host), steady(0.1f, 0.1f));
  mix.engine->setPlan(plan({{key("mic"), 1}}));
  mix.run(100, 110);

  // What a fresh gate makes of the block: it starts closed at -18 dB and opens within 5 ms.
  std::vector<float> freshly(2 * frames, 0.1f);
  SoundKit::NoiseGate gate;
  gate.process(freshly.data(), frames);
  ASSERT_LT(freshly[0], 0.02f);

  const auto turn = [&](bool on) {
    settings.sources.insert_or_assign(SourceID("mic"), with(0, on));
    mix.engine->setSettings(settings);
  };
  turn(true);
  expectFrames(
      mix.at(110).program,
      [&](int i, int) {
        return 0.1 + (freshly[2 * static_cast<std::size_t>(i)] - 0.1) * (i + 1) / frames;
      },
      "turned on");
  mix.run(111, 200);
  expectSteady(mix.program->blocks.back(), 0.1, 0.1, "open");
  turn(false);
  expectSteady(mix.at(200).program, 0.1, 0.1, "turned off from an open gate");
  // On again: not the old, open gate, but a new one, closed at first.
  turn(true);
  expectFrames(
      mix.at(201).program,
      [&](int i, int) {
        return 0.1 + (freshly[2 * static_cast<std::size_t>(i)] - 0.1) * (i + 1) / frames;
      },
      "turned on again");
}

TEST(SoundEngineMix, PlaysTheListenChoiceAtItsVolumeNeverBeyondFullScale) {
  struct Case {
    ListenChoice choice;
    float volume;
    double left;
    double right;
  };
  // The program is 0.3 + 0.5 = 0.8 in the left channel, 0.3 - 0.5 = -0.2 in the right; the
  // master halves it. A listened input gets neither master nor limiter.
  const std::vector<Case> cases{
      {ListenChoice::program(), 1, 0.4, -0.1},
      {ListenChoice::program(), 2, 0.8, -0.2},
      {ListenChoice::program(), 4, 1, -0.4},
      {ListenChoice::programWithout({SourceID("organ")}), 1, 0.15, 0.15},
      {ListenChoice::programWithout({SourceID("organ")}), 8, 0.6, 0.6},  // at most 4 times
      {ListenChoice::input(key("organ")), 1, 0.5, -0.5},
      {ListenChoice::input(key("organ")), 3, 1, -1},
      {ListenChoice::input(key("organ")), 0.5, 0.25, -0.25},
      {ListenChoice::input(key("nobody")), 1, 0, 0},
  };
  for (const Case& c : cases) {
    Mix mix(SoundSettings{Gain(0.5f), {}});
    mix.input(key("voice"), AudioFormat(48000, 2, host), steady(0.3f, 0.3f));
    mix.input(key("organ"), AudioFormat(44100, 2, device), steady(0.5f, -0.5f));
    mix.engine->setPlan(plan({{key("voice"), 1}, {key("organ"), 1}}));
    mix.engine->listen(c.choice, c.volume);
    mix.run(100, 110);
    expectSteady(mix.at(110).listen, c.left, c.right, "volume " + std::to_string(c.volume), 1e-5);
  }
}

TEST(SoundEngineMix, KeepsTheProgramUnderTheLimiterCeiling) {
  Mix mix;
  mix.input(key("a"), AudioFormat(48000, 2, host), steady(0.9f, -0.9f));
  mix.input(key("b"), AudioFormat(48000, 1, host), steady(0.9f, 0.9f));
  mix.engine->setPlan(plan({{key("a"), 1}, {key("b"), 1}}));
  mix.engine->listen(ListenChoice::programWithout({}), 1);
  float peak = 0;
  for (int k = 0; k < 50; ++k) {
    const SoundEngine::Blocks blocks = mix.at(k);
    for (const float s : blocks.program.samples) peak = std::max(peak, std::abs(s));
    // The listen mix has no limiter but is clipped.
    if (k > 1) {
      EXPECT_EQ(blocks.listen.samples[0], 1.0f);
    }
  }
  EXPECT_LE(peak, SoundKit::Limiter::ceiling + 1e-6);
  EXPECT_NEAR(mix.engine->programLevel(), SoundKit::Limiter::ceiling, 1e-4);
  EXPECT_NEAR(mix.program->blocks.back().samples[0], SoundKit::Limiter::ceiling, 1e-4);
}

TEST(SoundEngineMix, TellsWhichMustBeHeardSourcesAreMissingOrSilent) {
  SoundSettings settings{Gain::unity,
                         {{SourceID("pastor"), with(0, false, false, true)},
                          {SourceID("reader"), with(0, false, false, true)}}};
  Mix mix(settings);
  mix.engine->setPlan(plan({{key("pastor"), 1}, {key("reader"), 0}}));
  mix.run(0, 3);
  const std::vector<NotHeard> missing{{SourceID("pastor"), NotHeard::Reason::missing}};
  EXPECT_EQ(mix.engine->notHeard(), missing);

  // Once its ring exists, a silent pastor is listed only after 1000 quiet blocks.
  mix.input(key("pastor"), AudioFormat(48000, 2, host), steady(0, 0));
  mix.run(3, 1002);
  EXPECT_TRUE(mix.engine->notHeard().empty());
  mix.at(1002);
  EXPECT_EQ(mix.engine->notHeard(),
            (std::vector<NotHeard>{{SourceID("pastor"), NotHeard::Reason::silent}}));
}

TEST(SoundEngineMix, JudgesTheProgramTooQuietOnlyWhileASourceThatMustBeHeardHasSignal) {
  for (const bool must : {false, true}) {
    Mix mix(SoundSettings{Gain::unity, {{SourceID("pastor"), with(0, false, false, must)}}});
    // A 1 kHz tone peaking at -35 dBFS: signal, but far below -23 LUFS.
    const double peak = std::pow(10.0, -35 / 20.0);
    mix.input(key("pastor"), AudioFormat(48000, 2, host), [=](double t, int) {
      return static_cast<float>(peak * std::sin(2 * std::numbers::pi * 1000 * t));
    });
    mix.engine->setPlan(plan({{key("pastor"), 1}}));
    mix.run(0, 1200);
    EXPECT_EQ(mix.engine->loudness().word,
              must ? SoundKit::Loudness::Word::tooQuiet : SoundKit::Loudness::Word::good);
    EXPECT_LT(mix.engine->loudness().recent, -30);
  }
}

TEST(SoundEngineMix, RestartsTheServiceLoudnessAtTheNextBlock) {
  Mix mix;
  mix.input(key("band"), AudioFormat(48000, 2, host), [](double t, int) {
    return static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * t));
  });
  mix.engine->setPlan(plan({{key("band"), 1}}));
  mix.run(0, 300);
  const double before = mix.engine->loudness().service;
  EXPECT_GT(before, -30);
  mix.engine->startService();
  EXPECT_EQ(mix.engine->loudness().service, before);
  mix.at(300);
  EXPECT_EQ(mix.engine->loudness().service, -70);
  EXPECT_GT(mix.engine->loudness().recent, -30);
}

TEST(SoundEngineMix, PublishesEachSourcesReadingAfterEveryBlock) {
  Mix mix;
  mix.input(key("camera"), AudioFormat(44100, 2, device), steady(0.5f, 0.5f));
  mix.engine->setPlan(plan({{key("camera"), 1}}));
  mix.run(0, 30);
  auto level = mix.engine->levels().at(key("camera"));
  EXPECT_NEAR(level.level, 0.5f, 1e-5);
  EXPECT_TRUE(level.hasSignal);
  EXPECT_FALSE(level.heardSpeech);
  EXPECT_LT(std::abs(level.drift), 50);
  EXPECT_NEAR(level.lag, 0, 0.001);
  EXPECT_EQ(level.recoveries, 0);
  EXPECT_EQ(level.missedFrames, 0);
  EXPECT_FALSE(level.hasRateMismatch);
  EXPECT_FALSE(level.isOffHostClock);
  EXPECT_NEAR(mix.engine->programLevel(), 0.5f, 1e-5);

  // The program level falls 0.2 dB a block once the source is gone.
  mix.engine->setPlan(plan({}));
  mix.run(30, 32);
  const float after = mix.engine->programLevel();
  mix.at(32);
  EXPECT_NEAR(mix.engine->programLevel(), after * 0.977237f, 1e-6);
}

TEST(SoundEngineMix, LogsRecoveriesAndAHostClockInputThatDrifts) {
  TestSupport::LogCapture log;
  {
    Mix mix;
    // A host-clock input whose stamps wander 5 ms off, and later jump 150 ms.
    const auto ring = mix.engine->ring(key("cam"), AudioFormat(48000, 2, host));
    mix.engine->setPlan(plan({{key("cam"), 1}}));
    std::vector<float> buffer(960, 0.2f);
    for (int k = 0; k < 200; ++k) {
      const double shift = k >= 100 ? 0.155 : (k >= 50 ? 0.005 : 0);
      ring->write(buffer, hostTime((k + 20) / 100.0 + shift));
      mix.engine->render(hostTime(k / 100.0));
    }
    EXPECT_TRUE(mix.engine->levels().at(key("cam")).isOffHostClock);
    EXPECT_GE(mix.engine->levels().at(key("cam")).recoveries, 1);
  }
  std::vector<std::string> lines;
  for (const auto& record : log.records()) {
    if (record.category != "SoundKit") continue;
    EXPECT_EQ(record.level, Platform::LogLevel::notice);
    lines.push_back(record.message);
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      "Sound source cam is not paced by the host clock as it said: following its clock instead");
  EXPECT_EQ(lines[1], "Sound source cam was more than 100 ms out of step: recovery 1");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[0]), 1);
}

}  // namespace
