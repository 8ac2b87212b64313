// The NDI input's work on its receive thread, per frame: copying an HD picture into a pooled
// buffer (premultiplied, or opaque with alpha 255), the black test, the sender clock's stamp
// (steady, and when the smallest offset leaves the window and the window is scanned again), and
// one frame of stereo sound into the ring.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "Figures.h"
#include "InputKit/Adapters/NDI/NDIClock.h"
#include "InputKit/Adapters/NDI/NDIPixels.h"
#include "Platform/Media/PixelBuffer.h"
#include "SoundKit/Chain/SoundRing.h"

namespace {

namespace NDIPixels = InputKit::NDIPixels;
using Platform::PixelBuffer;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr std::size_t stride = width * 4;

// A received HD picture with varied colours and alphas.
std::vector<std::uint8_t> received() {
  std::vector<std::uint8_t> bytes(stride * height);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 7 + i / stride * 3) & 0xff);
  }
  return bytes;
}

template <class Copy>
void timeACopy(benchmark::State& state, Copy&& copy) {
  const std::vector<std::uint8_t> from = received();
  const PixelBuffer::Ref to = PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
  const Platform::PixelPlane& plane = to->plane(0);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    copy(from.data(), stride, plane.data, plane.bytesPerRow, width, height);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(plane.data);
    benchmark::ClobberMemory();
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}

void premultiplyABgraHdPicture(benchmark::State& state) {
  timeACopy(state, NDIPixels::copyPremultiplied);
}
BENCHMARK(premultiplyABgraHdPicture)->Unit(benchmark::kMillisecond)->MinTime(2);

void copyABgrxHdPictureWithAlpha(benchmark::State& state) {
  timeACopy(state, NDIPixels::copyOpaque);
}
BENCHMARK(copyABgrxHdPictureWithAlpha)->Unit(benchmark::kMillisecond)->MinTime(2);

// A black picture: every sampled pixel is read.
void testAnHdPictureForBlack(benchmark::State& state) {
  std::vector<std::uint8_t> black(stride * height, 0);
  for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  InputKitBenchmarks::timeInBatches(state, [&] {
    bool isBlack = NDIPixels::isBlack(black.data(), stride, width, height, true);
    benchmark::DoNotOptimize(isBlack);
  });
}
BENCHMARK(testAnHdPictureForBlack)->Unit(benchmark::kMicrosecond);

// Frames at 60 a second with a steady delay and jitter on top.
void stampWithTheSendersClock(benchmark::State& state) {
  InputKit::NDIClock clock;
  std::int64_t frame = 0;
  InputKitBenchmarks::timeInBatches(state, [&] {
    const std::int64_t sent = frame * 166'667;
    const double jitter = static_cast<double>(frame % 7) * 0.001;
    double stamp = clock.stamp(sent, 100 + static_cast<double>(sent) / 1e7 + 0.02 + jitter, 0);
    benchmark::DoNotOptimize(stamp);
    ++frame;
  });
}
BENCHMARK(stampWithTheSendersClock)->Unit(benchmark::kMicrosecond);

// A delay that grows with every frame: each new offset replaces the smallest one, which leaves
// the window, so every stamp scans the 512 offsets again.
void stampWhenTheSmallestOffsetLeaves(benchmark::State& state) {
  InputKit::NDIClock clock;
  std::int64_t frame = 0;
  InputKitBenchmarks::timeInBatches(state, [&] {
    const std::int64_t sent = frame * 166'667;
    double stamp = clock.stamp(sent, 100 + static_cast<double>(sent) / 1e7 + frame * 1e-6, 0);
    benchmark::DoNotOptimize(stamp);
    ++frame;
  });
}
BENCHMARK(stampWhenTheSmallestOffsetLeaves)->Unit(benchmark::kMicrosecond);

// One NDI sound frame of 1,600 samples a channel, planar stereo, stamped and written.
void writeAStereoFrameIntoTheRing(benchmark::State& state) {
  SoundKit::SoundRing ring(SoundKit::AudioFormat(48'000, 2, SoundKit::AudioFormat::Clock::device));
  std::vector<float> planar(2 * 1600);
  for (std::size_t i = 0; i < planar.size(); ++i) planar[i] = static_cast<float>(i % 100) / 100;
  InputKit::NDIClock clock;
  std::int64_t frame = 0;
  InputKitBenchmarks::timeInBatches(state, [&] {
    const std::int64_t sent = frame * 333'333;
    const double at = clock.stamp(sent, 100 + static_cast<double>(sent) / 1e7 + 0.02, 1600 / 48e3);
    ring.write(planar.data(), planar.data() + 1600, 1600,
               Platform::MediaTime::make(static_cast<std::int64_t>(at * 1e9), 1'000'000'000));
    ++frame;
  });
}
BENCHMARK(writeAStereoFrameIntoTheRing)->Unit(benchmark::kMicrosecond);

}  // namespace
