// Bringing pictures to '420v' BT.709 on an input's queue, once per picture: a drawn or captured
// 'BGRA' HD picture converted, and a tagged '420v' picture passed through.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Figures.h"
#include "InputKit/Contract/ColourFix.h"
#include "InputKit/Contract/Pictures.h"

namespace {

using InputKit::ColourFix;
using Platform::PixelBuffer;

// A picture with some detail, so that the conversion's work is not trivially uniform.
PixelBuffer::Ref patterned(Platform::PixelFormat format) {
  PixelBuffer::Ref picture = PixelBuffer::make(1920, 1080, format);
  for (int index = 0; index < picture->planeCount(); ++index) {
    const auto& plane = picture->plane(index);
    for (std::int64_t y = 0; y < plane.rows; ++y) {
      std::uint8_t* row = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
      for (std::size_t x = 0; x < plane.bytesPerRow; ++x) {
        row[x] = static_cast<std::uint8_t>((x * 7 + static_cast<std::size_t>(y) * 3) & 0xff);
      }
    }
  }
  return picture;
}

void convertABgraHdPicture(benchmark::State& state) {
  ColourFix fix;
  const PixelBuffer::Ref picture = patterned(Platform::PixelFormat::bgra);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PixelBuffer::Ref fixed = fix.rec709(picture);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fixed);
    if (!fixed) state.SkipWithError("the conversion failed");
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}
BENCHMARK(convertABgraHdPicture)->Unit(benchmark::kMillisecond)->MinTime(3);

void passATaggedPictureThrough(benchmark::State& state) {
  ColourFix fix;
  const PixelBuffer::Ref picture = patterned(Platform::PixelFormat::yuv420VideoRange);
  picture->setColourTags(InputKit::Pictures::tags);
  InputKitBenchmarks::timeInBatches(state, [&] {
    PixelBuffer::Ref same = fix.rec709(picture);
    benchmark::DoNotOptimize(same);
  });
}
BENCHMARK(passATaggedPictureThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
