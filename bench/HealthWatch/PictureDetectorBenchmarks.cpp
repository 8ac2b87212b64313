// The input tap runs the picture signature and the black test once a second on every input,
// on the thread that delivers that input's pictures. Each call is timed over a rotation of
// pictures larger together than the processor's caches, as a picture the tap looks at was
// just written by its input and its samples may well not be cached. Each call is also timed
// on its own: "median_us" and "p99_us" are the figures of the single calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "CallFigures.h"
#include "HealthWatch/Detectors/FrozenPicture.h"
#include "HealthWatch/Detectors/PictureBlack.h"
#include "Platform/Media/PixelBufferPool.h"

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;

using HealthWatchBench::reportFigures;

constexpr std::size_t rotationBytes = std::size_t{256} << 20;

// Dark pictures with a little noise, so that every sample is read and none is bright: the
// black test's longest case.
struct Pictures {
  Platform::PixelBufferPool pool;
  std::vector<PixelBuffer::Ref> buffers;

  Pictures(std::int64_t width, std::int64_t height, PixelFormat format)
      : pool(width, height, format, 64) {
    std::uint32_t noise = 12345;
    std::size_t total = 0;
    while (total < rotationBytes && static_cast<int>(buffers.size()) < pool.limit()) {
      auto buffer = pool.take();
      const Platform::PixelPlane& plane = buffer->plane(0);
      const std::size_t size = plane.bytesPerRow * static_cast<std::size_t>(plane.rows);
      for (std::size_t at = 0; at < size; ++at) {
        noise = noise * 1664525u + 1013904223u;
        plane.data[at] = static_cast<std::uint8_t>(16 + (noise >> 29));
      }
      total += size;
      buffers.push_back(std::move(buffer));
    }
  }
};

template <class Measure>
void overPictures(benchmark::State& state, PixelFormat format, Measure measure) {
  const bool uhd = state.range(0) == 2160;
  const Pictures pictures(uhd ? 3840 : 1920, uhd ? 2160 : 1080, format);
  std::vector<double> microseconds;
  microseconds.reserve(1 << 20);
  std::size_t next = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(measure(*pictures.buffers[next]));
    const auto end = std::chrono::steady_clock::now();
    if (microseconds.size() < microseconds.capacity()) {
      microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    next = (next + 1) % pictures.buffers.size();
  }
  reportFigures(state, std::move(microseconds));
}

void signature420v(benchmark::State& state) {
  overPictures(state, PixelFormat::yuv420VideoRange, [](const PixelBuffer& buffer) {
    return HealthWatch::FrozenPicture::signature(buffer);
  });
}
void signatureBGRA(benchmark::State& state) {
  overPictures(state, PixelFormat::bgra, [](const PixelBuffer& buffer) {
    return HealthWatch::FrozenPicture::signature(buffer);
  });
}
void isBlack420v(benchmark::State& state) {
  overPictures(state, PixelFormat::yuv420VideoRange, [](const PixelBuffer& buffer) {
    return HealthWatch::PictureBlack::isBlack(buffer);
  });
}
void isBlackBGRA(benchmark::State& state) {
  overPictures(state, PixelFormat::bgra, [](const PixelBuffer& buffer) {
    return HealthWatch::PictureBlack::isBlack(buffer);
  });
}

BENCHMARK(signature420v)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(signatureBGRA)->Arg(2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(isBlack420v)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(isBlackBGRA)->Arg(2160)->Unit(benchmark::kMicrosecond);

}  // namespace
