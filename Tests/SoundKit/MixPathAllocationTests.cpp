// The work of the mix thread allocates nothing once set up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "MixPlans.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/DelayLine.h"
#include "SoundKit/Chain/Fader.h"
#include "SoundKit/Chain/Leveler.h"
#include "SoundKit/Chain/Limiter.h"
#include "SoundKit/Chain/NoiseGate.h"
#include "SoundKit/Chain/RingReader.h"
#include "SoundKit/Chain/SourceTap.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "SyntheticInput.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKitTests::hostTime;
using SoundKitTests::key;
using SoundKitTests::SyntheticInput;
using StreamBase::Gain;
using StreamBase::InputKey;
using StreamBase::SourceID;
using TestSupport::ThreadAllocations;

// The stages are set up first and then run for 300 rounds of 10 ms between two readings of this
// thread's counters. No warm-up round is left out, so a stage that put off an allocation until its
// first use would fail here.
TEST(MixPath, AllocatesNothingOnceSetUp) {
  struct Source {
    std::shared_ptr<SoundKit::SoundRing> ring;
    SoundKit::RingReader reader;
    std::vector<float> buffer;
  };
  // One input of each kind of reading: resampled, followed at the mix rate, copied, one channel.
  std::vector<Source> sources;
  for (const AudioFormat format : {AudioFormat(44100, 2, AudioFormat::Clock::device),
                                   AudioFormat(48000, 2, AudioFormat::Clock::device),
                                   AudioFormat(48000, 2, AudioFormat::Clock::host),
                                   AudioFormat(96000, 1, AudioFormat::Clock::device)}) {
    auto ring = std::make_shared<SoundKit::SoundRing>(format);
    sources.push_back(Source{
        ring, SoundKit::RingReader(ring),
        std::vector<float>(static_cast<std::size_t>(format.sampleRate / 100 * format.channels))});
  }
  // The four sources share one of each stage, so its state runs on from one source into the next.
  // The sound that comes out is not checked, only what the stages allocate.
  SoundKit::NoiseGate gate;
  SoundKit::Leveler leveler;
  SoundKit::DelayLine delay;
  SoundKit::Fader fader;
  SoundKit::Limiter limiter;
  SoundKit::SourceTap tap;
  StreamBase::AudioBlock::Samples block{};
  std::vector<float> gains(480);

  using TestSupport::ThreadAllocations;
  // The count sees allocations at all.
  const ThreadAllocations unused = ThreadAllocations::current();
  ::operator delete(::operator new(16));
  // Stops the test if the counter misses this pair, since the zeros expected further down would
  // then prove nothing.
  ASSERT_EQ(ThreadAllocations::current().since(unused).allocations, 1);

  const ThreadAllocations before = ThreadAllocations::current();
  for (int n = 0; n < 300; ++n) {
    const double at = n / 100.0;
    for (Source& source : sources) {
      const int channels = source.ring->format.channels;
      for (std::size_t i = 0; i < source.buffer.size(); ++i) {
        source.buffer[i] =
            0.8f * static_cast<float>(std::sin(
                       0.02 * static_cast<double>(n * 1000 + static_cast<int>(i) / channels)));
      }
      // The stamp is 100 ms ahead of the block read next: round 0 writes sound for 0.10 s and
      // reads at 0. The reader therefore begins before the first written frame and comes to it
      // about ten rounds later.
      source.ring->write(source.buffer, MediaTime::make(n + 10, 100));
      source.reader.read(at, 0, block);
      gate.process(block.data(), 480);
      leveler.process(block.data(), 480);
      delay.process(block.data(), 2400);
      if (n % 50 == 0)
        fader.waiting = SoundKit::Fader::Move{0, n % 100 == 0 ? 1.0f : 0.3f, n * 480, 480};
      // The gains are applied only when the call returns false. There is one for each frame, so
      // samples 6 and 7 both take gains[3].
      if (!fader.gains(n * 480, gains.data())) {
        for (int j = 0; j < 960; ++j)
          block[static_cast<std::size_t>(j)] *= gains[static_cast<std::size_t>(j / 2)];
      }
      tap.write(block, MediaTime::make(n, 100));
    }
    limiter.process(block.data(), 480, 2.0f);
  }
  // Taken before the checks, so that nothing they allocate is counted.
  const ThreadAllocations during = ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  for (const Source& source : sources) EXPECT_TRUE(source.reader.isPlaced());
}

// Keeps the latest block in storage of its own, as a program sink on the mix thread must.
class KeepingSink final : public StreamBase::AudioSink {
 public:
  // Runs inside the engine's render, so the copy into last falls within the counted span.
  void audio(const StreamBase::AudioBlock& block) override {
    last = block;
    ++blocks;
  }
  StreamBase::AudioBlock last = StreamBase::AudioBlock::silence(MediaTime::make(0, 1));
  int blocks = 0;
};

// The mix of a block, with every kind of source, chain, sink and change the control side can
// make between blocks, allocates and frees nothing; what the control side replaces (setups,
// a source that left with its ring, a detached tap) is freed by the control side.
TEST(MixPath, TheMixOfABlockAllocatesAndFreesNothing) {
  using SoundKit::SoundSettings;
  SoundSettings settings{Gain::unity,
                         {{SourceID("pastor"), SoundSettings::Source(0, true, false, true)},
                          {SourceID("band"), SoundSettings::Source(200, false, true, false)},
                          {SourceID("camera"), SoundSettings::Source(-50, false, false, false)}}};
  // The organ, and the late input added at block 250, have no entry in these settings, so the mix
  // also covers sources without one.
  SoundKit::SoundEngine engine(settings);
  const auto tone = [](double t, int channel) {
    return static_cast<float>(0.3 * std::sin(2 * 3.14159265 * (440 + 110 * channel) * t));
  };
  std::vector<std::unique_ptr<SyntheticInput>> inputs;
  // The order of the calls fixes the places in inputs; the band has to stay second, since
  // inputs[1] stands for it below.
  const auto add = [&](const char* id, AudioFormat format) {
    inputs.push_back(std::make_unique<SyntheticInput>(engine.ring(key(id), format), tone));
  };
  add("pastor", AudioFormat(48000, 2, AudioFormat::Clock::host));
  add("band", AudioFormat(44100, 2, AudioFormat::Clock::device));
  add("camera", AudioFormat(96000, 1, AudioFormat::Clock::device));
  add("organ", AudioFormat(48000, 2, AudioFormat::Clock::device));
  const std::weak_ptr<SoundKit::SoundRing> bandRing = inputs[1]->ring;

  auto program = std::make_shared<KeepingSink>();
  engine.attachProgram(program);
  auto output = std::make_shared<SoundKit::ListenOutput>(44100, 0.06);
  engine.attachListen(output);
  engine.attachSource(key("pastor"), std::make_shared<SoundKit::SourceTap>());
  auto bandTap = std::make_shared<SoundKit::SourceTap>();
  const SoundKit::SoundEngine::Token bandTapToken = engine.attachSource(key("band"), bandTap);
  // With the test's own pointer dropped, this one expires as soon as the engine lets go of the
  // tap.
  const std::weak_ptr<SoundKit::SourceTap> bandTapLeft = bandTap;
  bandTap.reset();
  engine.listen(SoundKit::ListenChoice::programWithout({SourceID("camera")}), 1.5f);
  StreamBase::MixPlan plan;
  for (const char* id : {"pastor", "band", "camera", "organ"}) plan.gains.emplace(key(id), Gain(1));
  engine.setPlan(plan);
  std::vector<float> pulled(2 * 441);

  // The changes the control side makes before some blocks.
  const auto change = [&](int k) {
    switch (k) {
      case 50: {
        StreamBase::MixPlan ramped = plan;
        ramped.gains.insert_or_assign(key("organ"), Gain(0.2f));
        // Block 50 is mixed at 0.5 s, so the plan comes 20 blocks ahead of its ramp's time of 0.7
        // s.
        ramped.ramp = StreamBase::MixPlan::Ramp{hostTime(0.7), 0.5};
        engine.setPlan(ramped);
        break;
      }
      case 80:
        settings.master = Gain(0.6f);
        engine.setSettings(settings);
        break;
      case 120:
        settings.sources.insert_or_assign(SourceID("pastor"),
                                          SoundSettings::Source(0, false, true, true));
        engine.setSettings(settings);
        break;
      case 150:
        // The band leaves; its input lets go of its ring.
        engine.remove(key("band"));
        // The empty slot stays, so the other inputs keep their places; the delivery loop skips it.
        inputs[1].reset();
        break;
      case 152:
        // Blocks 150 and 151 have been mixed since the band was removed, yet its ring is still
        // held: had a render dropped the last reference, the release would have been counted
        // against the mix. The next call from the control side frees it, although the plan still
        // names the band.
        EXPECT_FALSE(bandRing.expired());
        engine.setPlan(plan);
        EXPECT_TRUE(bandRing.expired());
        break;
      case 200:
        engine.listen(SoundKit::ListenChoice::input(key("organ")), 0.5f);
        break;
      case 250:
        add("late", AudioFormat(32000, 1, AudioFormat::Clock::device));
        break;
      case 300:
        engine.detach(bandTapToken);
        engine.startService();
        break;
      case 301:
        engine.setPlan(plan);
        // The tap goes the same way as the ring: detached before block 300, still owned while that
        // block is mixed, then freed by setPlan.
        EXPECT_TRUE(bandTapLeft.expired());
        break;
      default:
        break;
    }
  };

  // Sums the counts of the render calls alone. The changes, deliveries and pulls run on this same
  // thread and may allocate, so they have to stay outside the two readings.
  ThreadAllocations during;
  for (int k = 0; k < 400; ++k) {
    change(k);
    const double at = k / 100.0;
    for (const auto& input : inputs) {
      if (input) input->deliverUntil(at + 0.2);
    }
    if (k % 2 == 0) output->pull(pulled, hostTime(at + 0.2 + 0.02));
    const ThreadAllocations before = ThreadAllocations::current();
    engine.render(hostTime(at));
    const ThreadAllocations made = ThreadAllocations::current().since(before);
    during.allocations += made.allocations;
    during.releases += made.releases;
  }
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  EXPECT_EQ(program->blocks, 400);
  EXPECT_GT(output->store().written.now(), 0);
  // Five inputs were added and the band has left, which leaves four.
  EXPECT_EQ(engine.levels().size(), 4u);
}

}  // namespace
