#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SoundKit/Engine/SoundEngine.h"
#include "SyntheticInput.h"

namespace {

using SoundKit::AudioFormat;
using SoundKit::SoundEngine;
using SoundKit::SoundSettings;
using StreamBase::Gain;
using StreamBase::InputKey;
using StreamBase::SourceID;

// The mix thread renders block after block while an input writes its ring and the control
// side changes everything it can and reads the readings. Every block is mixed and handed on,
// and (under the thread sanitizer) no thread touches what another one owns.
TEST(SoundEngineStress, TheMixRunsOnWhileTheControlSideChangesEverything) {
  SoundEngine engine(SoundSettings{Gain::unity, {}});
  const InputKey steadyKey(SourceID("steady"), 0);
  const auto ring = engine.ring(steadyKey, AudioFormat(48000, 2, AudioFormat::Clock::host));
  constexpr int rounds = 200;
  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};

  class CountingSink final : public StreamBase::AudioSink {
   public:
    void audio(const StreamBase::AudioBlock&) override { ++blocks; }
    std::atomic<int> blocks{0};
  };
  auto sink = std::make_shared<CountingSink>();
  engine.attachProgram(sink);

  std::thread mix([&] {
    for (int k = 0; !done; ++k) {
      engine.render(SoundKitTests::hostTime(k / 100.0));
      mixed = k + 1;
    }
  });
  std::thread input([&] {
    std::vector<float> buffer(960, 0.25f);
    for (int k = 0; !done; ++k) {
      // Keeps about 0.2 s ahead of the mix, as a live input does.
      while (k > mixed + 20 && !done) std::this_thread::yield();
      ring->write(buffer, SoundKitTests::hostTime(k / 100.0));
    }
  });

  for (int round = 0; round < rounds; ++round) {
    const InputKey passing(SourceID("passing"), round % 3);
    auto passingRing =
        engine.ring(passing, AudioFormat(44100, round % 2 + 1, AudioFormat::Clock::device));
    std::vector<float> sound(882, 0.1f);
    passingRing->write(sound, SoundKitTests::hostTime(round / 100.0));
    StreamBase::MixPlan plan;
    plan.gains.emplace(steadyKey, Gain(0.5f + (round % 5) * 0.1f));
    plan.gains.emplace(passing, Gain::unity);
    if (round % 4 == 0)
      plan.ramp = StreamBase::MixPlan::Ramp{SoundKitTests::hostTime(round / 50.0), 0.3};
    engine.setPlan(plan);
    engine.setSettings(SoundSettings{
        Gain(round % 2 == 0 ? 1.0f : 0.8f),
        {{SourceID("steady"),
          SoundSettings::Source(-(round % 100), round % 2 == 0, round % 3 == 0, true)},
         {SourceID("passing"), SoundSettings::Source(round % 300, false, false, round % 2 == 1)}}});
    const auto tap = engine.attachSource(passing, std::make_shared<SoundKit::SourceTap>());
    const auto output = engine.attachListen(std::make_shared<SoundKit::ListenOutput>(48000, 0.06));
    engine.listen(round % 2 == 0 ? SoundKit::ListenChoice::input(passing)
                                 : SoundKit::ListenChoice::programWithout({SourceID("steady")}),
                  1);
    // The steady source, and the passing one's revisions that have not been removed.
    EXPECT_LE(engine.levels().size(), 4u);
    engine.notHeard();
    engine.refusal(SoundSettings{
        Gain::unity, {{SourceID("steady"), SoundSettings::Source(-50, false, false, false)}}});
    (void)engine.loudness();
    (void)engine.programLevel();
    engine.detach(tap);
    engine.detach(output);
    if (round % 7 == 0) engine.remove(passing);
    if (round % 50 == 0) engine.startService();
  }
  done = true;
  mix.join();
  input.join();
  EXPECT_EQ(sink->blocks, mixed);
  EXPECT_GT(mixed, 0);
  EXPECT_EQ(engine.levels().count(steadyKey), 1u);
}

}  // namespace
