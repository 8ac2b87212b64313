// The engine's per-picture, per-block and per-change costs, each on the calling thread (one
// core): the input tap passing a full-HD picture that is not due for measuring, one mix tick of
// eight sources with the sound engine's mix included (and a tick that catches up 100 blocks),
// and deciding the inputs of a studio with 40 sources and 10 scene previews. Run with
// --benchmark_repetitions to see the median and the 99th percentile of the repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../SoundKit/Percentile.h"
#include "IdleEngine.h"
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputMaker.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Power/ThermalSource.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/ManualTicker.h"
#include "StreamEngine/Engine/InputTap.h"
#include "StreamEngine/Engine/MixLoop.h"
#include "StreamEngine/Engine/StreamEngine.h"

namespace {

using Platform::MediaTime;
using StreamBase::InputKey;
using StreamBase::SourceID;

MediaTime hostTime(double seconds) {
  return MediaTime::make(std::llround(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// The compositor's place: takes every call and does nothing with it.
struct NoSink final : StreamBase::InputSink {
  void video(const StreamBase::VideoFrame&, const InputKey&) override {}
  void still(const std::optional<StreamBase::VideoFrame>&, const InputKey&) override {}
  void health(const StreamBase::InputHealth&, const InputKey&) override {}
};

void tapPassesAFullHdPictureNotDueForMeasuring(benchmark::State& state) {
  const InputKey camera(SourceID("0B6A7C1E-3F52-4C8E-9D21-5A7B8C9D0E1F"), 3);
  StreamEngine::InputTap tap(
      std::make_shared<NoSink>(),
      [](const Platform::PixelBuffer& pixels) { return std::uint64_t(pixels.width()); },
      [](const Platform::PixelBuffer& pixels) { return pixels.height() == 0; });
  StreamEngine::InputTap::Keys allowed;
  for (int i = 0; i < 12; ++i) allowed.insert(InputKey(SourceID("source " + std::to_string(i)), 0));
  allowed.insert(camera);
  tap.allow(allowed);
  tap.watch(InputKey(SourceID("source 1"), 0), [](const StreamBase::VideoFrame&) {});
  const StreamBase::VideoFrame frame{
      Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange),
      hostTime(10)};
  tap.video(frame, camera);  // measured now, so not again within the second
  for (auto _ : state) tap.video(frame, camera);
}
BENCHMARK(tapPassesAFullHdPictureNotDueForMeasuring)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

// A host-clock input writing a tone, 10 ms at a time.
class Tone {
 public:
  Tone(std::shared_ptr<SoundKit::SoundRing> ring, double hertz)
      : ring_(std::move(ring)), hertz_(hertz), buffer_(960) {}

  void deliverUntil(double seconds) {
    while (static_cast<double>(next_) / 48000 < seconds) {
      for (std::int64_t f = 0; f < 480; ++f) {
        const double t = static_cast<double>(next_ + f) / 48000;
        const auto value = static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * hertz_ * t));
        buffer_[static_cast<std::size_t>(2 * f)] = value;
        buffer_[static_cast<std::size_t>(2 * f + 1)] = value;
      }
      ring_->write(buffer_, hostTime(static_cast<double>(next_) / 48000));
      next_ += 480;
    }
  }

 private:
  std::shared_ptr<SoundKit::SoundRing> ring_;
  double hertz_;
  std::vector<float> buffer_;
  std::int64_t next_ = 0;
};

struct NoProgram final : StreamBase::AudioSink {
  void audio(const StreamBase::AudioBlock& block) override { last = block.samples[0]; }
  float last = 0;
};

// One tick of the mix loop, `late` ticks after the one before it.
void mixTickOf8Sources(benchmark::State& state, std::int64_t late) {
  auto sound =
      std::make_shared<SoundKit::SoundEngine>(SoundKit::SoundSettings{StreamBase::Gain(0.8f), {}});
  std::vector<Tone> tones;
  StreamBase::MixPlan plan;
  for (int i = 0; i < 8; ++i) {
    const InputKey key(SourceID("source " + std::to_string(i)), 0);
    tones.emplace_back(
        sound->ring(key, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host)),
        200 + 37 * i);
    plan.gains.emplace(key, StreamBase::Gain(0.2f));
  }
  sound->setPlan(plan);
  sound->attachProgram(std::make_shared<NoProgram>());
  auto ticker = std::make_shared<StreamBase::ManualTicker>(hostTime(1));
  StreamEngine::MixLoop loop(sound, ticker);
  loop.start();
  std::int64_t tick = 0;
  const auto next = [&] {
    tick += late;
    const double at = 1 + static_cast<double>(tick) / 100;
    for (Tone& tone : tones) tone.deliverUntil(at);
    ticker->skip(tick);
    const auto start = std::chrono::steady_clock::now();
    ticker->advance(1);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
  };
  for (int i = 0; i < 100; ++i) next();  // every source placed and its chain settled
  for (auto _ : state) state.SetIterationTime(next());
}

void mixTickOfOneBlockOf8Sources(benchmark::State& state) { mixTickOf8Sources(state, 1); }
BENCHMARK(mixTickOfOneBlockOf8Sources)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

void mixTickCatchingUp100BlocksOf8Sources(benchmark::State& state) {
  mixTickOf8Sources(state, 100);
}
BENCHMARK(mixTickCatchingUp100BlocksOf8Sources)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

StreamBase::Draw drawOf(const InputKey& key) {
  return {StreamBase::DrawSource(key),
          StreamBase::PixelRect{0, 0, 960, 540},
          std::nullopt,
          StreamBase::Fit::fill,
          std::nullopt,
          1.0,
          std::nullopt,
          false};
}

void decideTheInputsOf40SourcesAnd10Previews(benchmark::State& state) {
  InputKit::SourceRegistry sources;
  std::vector<InputKey> keys;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "8E2C4A10-0000-4000-8000-0000000000" + std::to_string(10 + i);
    (void)sources.add(i % 4 == 3 ? InputKit::InputConfig(InputKit::SoundDeviceConfig{
                                       id, id, InputKit::SoundChannels::pair(1)})
                                 : InputKit::InputConfig(InputKit::CameraConfig{id, id}),
                      id, SourceID(id), InputKit::InputRole::camera, std::nullopt, std::nullopt,
                      {});
    keys.emplace_back(SourceID(id), 0);
  }
  Platform::ManualMainQueue main;
  StreamEngineBench::SteadyHeat heat;
  const auto engine = StreamEngineBench::idleEngine(sources, main, heat);
  const auto planOf = [&](int first) {
    StreamBase::RenderPlan plan;
    for (int i = 0; i < 4; ++i) plan.draws.push_back(drawOf(keys[(first + i) % 40]));
    plan.fallback.push_back(drawOf(keys[(first + 4) % 40]));
    return plan;
  };
  StreamBase::MixPlan mix;
  for (int i = 3; i < 40; i += 4) mix.gains.emplace(keys[i], StreamBase::Gain(i % 8 == 3 ? 1 : 0));
  engine->apply(planOf(0), planOf(4), mix, mix);
  for (int scene = 0; scene < 10; ++scene) {
    engine->showStill(planOf(4 * scene), StreamBase::SceneID("scene " + std::to_string(scene)),
                      scene % 2 == 0, std::nullopt);
  }
  const StreamEngine::StreamEngine::Keys kept{keys[39]};
  main.runUntilIdle();
  // Every call decides again with nothing to start or stop: the set arithmetic, the runtime's
  // comparison, the registry's release and telling every running input whether it is seen.
  for (auto _ : state) engine->keepRunning(kept);
}
BENCHMARK(decideTheInputsOf40SourcesAnd10Previews)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

}  // namespace
