// The real-time copies of sound capture, one callback each, on one core: a sound device's tap
// taking a pair out of one four-channel buffer into a stereo ring (a 10 ms fragment at 48 kHz,
// and the longest piece), and a process tap's fragment of 480 stereo frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Figures.h"
#include "InputKit/Adapters/SoundDevice/SoundTap.h"
#include "InputKit/Runtime/TapCapture.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<SoundKit::SoundEngine> engine() {
  return std::make_shared<SoundKit::SoundEngine>(
      SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
}

std::shared_ptr<SoundKit::SoundRing> stereoRing(SoundKit::SoundEngine& engine) {
  return engine.ring(StreamBase::InputKey{StreamBase::SourceID{"bench"}, 0},
                     SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::device));
}

void soundTapCapture(benchmark::State& state) {
  const auto frames = static_cast<std::size_t>(state.range(0));
  const auto sound = engine();
  Platform::AtomicCount deliveries;
  InputKit::SoundTap tap(stereoRing(*sound), {0, 1, 4}, InputKit::SoundTap::Channel{0, 2, 4},
                         480'000, deliveries);
  std::vector<float> four(frames * 4);
  for (std::size_t i = 0; i < four.size(); ++i) four[i] = static_cast<float>(i % 97) / 97;
  const InputKit::SoundTap::Buffer buffers[] = {
      {four.data(), static_cast<std::uint32_t>(four.size() * sizeof(float)), 4}};
  std::uint64_t hostTime = 1'000'000'000;
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    tap.capture(buffers, {hostTime, true});
    const auto end = Clock::now();
    hostTime += 10'000'000;
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "us");
}
BENCHMARK(soundTapCapture)->Arg(480)->Arg(16384);

void processTapCapture(benchmark::State& state) {
  const auto sound = engine();
  Platform::AtomicCount heard;
  const InputKit::TapCapture capture{stereoRing(*sound), &heard};
  std::vector<float> stereo(960);
  for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<float>(i % 89) / 89;
  stereo[0] = 0;  // the scan for sound looks past the first sample
  auto at = Platform::MediaTime::make(1'000'000'000, Platform::MediaTime::nanosecondTimescale);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    capture(stereo.data(), 480, at);
    const auto end = Clock::now();
    at.value += 10'000'000;
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "us");
}
BENCHMARK(processTapCapture);

}  // namespace
