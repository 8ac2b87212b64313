// The drawing backend on the program picture's road: every live picture (1920 × 1080 '420v')
// is drawn on the real-time render thread once every 1/30 s, the Next and scene previews
// ('BGRA', a quarter of the canvas across) on the previews thread. One thread draws here. Each
// benchmark reports, besides Google Benchmark's mean, the median and the 99th percentile of
// the single draws it timed ("median_ms", "p99_ms"); with --benchmark_repetitions the p99
// statistic is that of the repetitions' means. "cpu_median_ms" and "cpu_p99_ms" are the same
// for the processor time of the drawing thread, as the backend reports it: on a shared
// machine they leave out the time other programs took the processor. TESSARY_KERNELS=plain (or
// shuffles) in the environment measures the drawing with the plain (or the 128-bit) row kernels
// instead of the best this processor has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Frames/PixelBuffers.h"

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::DrawList;
using RenderKit::Quad;
using StreamBase::PixelRect;

const StreamBase::CanvasSize canvas(1920, 1080);
const PixelRect wholeCanvas{0, 0, 1920, 1080};

double p99(const std::vector<double>& figures) {
  if (figures.empty()) return 0;
  std::vector<double> sorted = figures;
  std::ranges::sort(sorted);
  return sorted[std::min(sorted.size() * 99 / 100, sorted.size() - 1)];
}

// A camera picture with texture everywhere, so that nothing is cheaper than in a real one.
PixelBuffer::Ref camera(std::int64_t width, std::int64_t height, int seed) {
  auto picture = RenderKit::PixelBuffers::make(width, height, PixelFormat::yuv420VideoRange);
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  for (int index = 0; index < 2; ++index) {
    const auto& plane = picture->plane(index);
    for (std::int64_t row = 0; row < plane.rows; ++row) {
      std::uint8_t* line = plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
      const std::int64_t bytes = index == 0 ? plane.width : 2 * plane.width;
      for (std::int64_t k = 0; k < bytes; ++k) {
        state = state * 1664525u + 1013904223u;
        const int base =
            index == 0 ? 40 + static_cast<int>((k + row) % 160) : 100 + static_cast<int>(k % 50);
        line[k] = static_cast<std::uint8_t>(base + static_cast<int>(state >> 29));
      }
    }
  }
  return picture;
}

// A 960 × 160 lower third: a band with soft ends and lettering of full opacity, transparent
// above and below the band.
PixelBuffer::Ref lowerThird() {
  auto picture = RenderKit::PixelBuffers::make(960, 160, PixelFormat::bgra);
  const auto& plane = picture->plane(0);
  for (std::int64_t y = 0; y < 160; ++y) {
    std::uint8_t* line = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
    for (std::int64_t x = 0; x < 960; ++x) {
      const bool band = y >= 20 && y < 140;
      const double fade = std::min(1.0, std::min(x, 959 - x) / 40.0);
      const bool letter = band && ((x / 7 + y / 9) % 5 == 0);
      const auto alpha = static_cast<std::uint8_t>(band ? (letter ? 255 : 220 * fade) : 0);
      const std::uint8_t value = letter ? alpha : static_cast<std::uint8_t>(alpha * 0.3);
      line[4 * x] = static_cast<std::uint8_t>(alpha * 0.6);
      line[4 * x + 1] = value;
      line[4 * x + 2] = value;
      line[4 * x + 3] = alpha;
    }
  }
  return picture;
}

Quad quad(PixelBuffer::Ref pixels, PixelRect rect, double opacity = 1) {
  const PixelRect kept{0, 0, static_cast<double>(pixels->width()),
                       static_cast<double>(pixels->height())};
  return Quad{std::move(pixels), kept, rect, rect, opacity, false};
}

Quad lowerThirdQuad() { return quad(lowerThird(), {480, 860, 960, 160}); }

// Full frame and a one-third inset, both scaled from 1280 × 720, and the lower third.
std::vector<Quad> pictureInPicture(int seed) {
  return {quad(camera(1280, 720, seed), wholeCanvas),
          quad(camera(1280, 720, seed + 1), {1220, 60, 640, 360}), lowerThirdQuad()};
}

// The median and the 99th percentile of the draws' times, in milliseconds.
void reportDraws(benchmark::State& state, std::vector<double> figures, const std::string& kind) {
  if (figures.empty()) return;
  std::ranges::sort(figures);
  state.counters[kind + "median_ms"] = figures[figures.size() / 2] * 1000;
  state.counters[kind + "p99_ms"] = p99(figures) * 1000;
}

void timeDraws(benchmark::State& state, const DrawList& list, std::int64_t width,
               std::int64_t height, PixelFormat format, RenderKit::DrawPriority priority) {
  RenderKit::CpuBackend backend;
  RenderKit::DrawScratch scratch;
  auto into = RenderKit::PixelBuffers::make(width, height, format);
  backend.draw(list, canvas, *into, priority, scratch);  // the working memory grows once
  std::vector<double> seconds;
  std::vector<double> processor;
  seconds.reserve(1 << 16);
  processor.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto drawn = backend.draw(list, canvas, *into, priority, scratch);
    const auto end = std::chrono::steady_clock::now();
    if (!drawn) {
      state.SkipWithError("the picture was not drawn");
      break;
    }
    benchmark::DoNotOptimize(into->plane(0).data);
    if (seconds.size() < seconds.capacity()) {
      seconds.push_back(std::chrono::duration<double>(end - start).count());
      processor.push_back(*drawn);
    }
  }
  reportDraws(state, seconds, "");
  reportDraws(state, processor, "cpu_");
}

void liveCameraWithLowerThirdAndGrain(benchmark::State& state) {
  DrawList list{
      {quad(camera(1920, 1080, 1), wholeCanvas), lowerThirdQuad()}, std::nullopt, true, true};
  timeDraws(state, list, 1920, 1080, PixelFormat::yuv420VideoRange, RenderKit::DrawPriority::live);
}
BENCHMARK(liveCameraWithLowerThirdAndGrain)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

void livePictureInPictureWithLowerThird(benchmark::State& state) {
  DrawList list{pictureInPicture(1), std::nullopt, true, true};
  timeDraws(state, list, 1920, 1080, PixelFormat::yuv420VideoRange, RenderKit::DrawPriority::live);
}
BENCHMARK(livePictureInPictureWithLowerThird)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

void liveDissolveHalfwayBetweenTwoPicturesInPicture(benchmark::State& state) {
  DrawList list{pictureInPicture(1), DrawList::Side{pictureInPicture(5), 0.5}, true, true};
  timeDraws(state, list, 1920, 1080, PixelFormat::yuv420VideoRange, RenderKit::DrawPriority::live);
}
BENCHMARK(liveDissolveHalfwayBetweenTwoPicturesInPicture)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

// A full-frame camera with a full-frame 1280 × 720 picture over it whose black turns
// see-through (words on black, say).
void liveCameraWithKeyedPictureOver(benchmark::State& state) {
  Quad keyed = quad(camera(1280, 720, 3), wholeCanvas);
  keyed.seeThroughBlack = true;
  DrawList list{{quad(camera(1920, 1080, 1), wholeCanvas), keyed}, std::nullopt, true, true};
  timeDraws(state, list, 1920, 1080, PixelFormat::yuv420VideoRange, RenderKit::DrawPriority::live);
}
BENCHMARK(liveCameraWithKeyedPictureOver)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

void previewOfPictureInPictureWithLowerThird(benchmark::State& state) {
  DrawList list{pictureInPicture(1), std::nullopt, true, false};
  timeDraws(state, list, 480, 270, PixelFormat::bgra, RenderKit::DrawPriority::preview);
}
BENCHMARK(previewOfPictureInPictureWithLowerThird)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

void previewOfDissolveHalfwayBetweenTwoPicturesInPicture(benchmark::State& state) {
  DrawList list{pictureInPicture(1), DrawList::Side{pictureInPicture(5), 0.5}, true, false};
  timeDraws(state, list, 480, 270, PixelFormat::bgra, RenderKit::DrawPriority::preview);
}
BENCHMARK(previewOfDissolveHalfwayBetweenTwoPicturesInPicture)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

}  // namespace
