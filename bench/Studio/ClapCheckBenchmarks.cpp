// The clap check scores every picture of its camera on the thread the picture arrives on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "Studio/Sound/ClapCheckPictures.h"

namespace {

// One 1080p '420v' picture through the picture handler: its grid made and compared with the
// previous picture's, the score kept for the next look. Two pictures take turns, so every one
// is a change; a look takes the scores now and then, as the main queue would.
void clapPictureHandler(benchmark::State& state) {
  StreamBase::VideoFrame pictures[2];
  for (int index = 0; index < 2; ++index) {
    auto pixels = Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange);
    for (int plane = 0; plane < pixels->planeCount(); ++plane) {
      const Platform::PixelPlane& bytes = pixels->plane(plane);
      for (std::int64_t i = 0; i < static_cast<std::int64_t>(bytes.bytesPerRow) * bytes.rows; ++i) {
        bytes.data[i] = static_cast<std::uint8_t>((i * 7 + index * 90) % 219 + 16);
      }
    }
    pictures[index] = {std::move(pixels), Platform::MediaTime::make(index, 30)};
  }
  Studio::ClapCheckPictures handler;
  std::int64_t count = 0;
  double scores = 0;
  for (auto _ : state) {
    handler.see(pictures[count % 2]);
    if (++count % 8 == 0) {
      handler.take(
          [&](const Studio::ClapCheckPictures::Motion& motion) { scores += motion.change; });
    }
  }
  benchmark::DoNotOptimize(scores);
}
BENCHMARK(clapPictureHandler)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
