// Taking a picture from a pool happens on the render thread for every live frame; an arrival
// with its copy happens on each input's queue for every frame it delivers; the picture choice
// happens on the render thread for every input drawn.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Platform/Media/PixelBufferPool.h"
#include "RenderKit/Frames/FramePool.h"
#include "RenderKit/Frames/FrameStore.h"

namespace {

using Platform::MediaTime;
using Platform::PixelFormat;

MediaTime frameTime(std::int64_t k) {
  return MediaTime::make(1'000'000'000'000 + k * 1'000'000'000 / 30,
                         MediaTime::nanosecondTimescale);
}

void takeAndReturnAProgramPicture(benchmark::State& state) {
  const RenderKit::FramePool pool(1920, 1080, PixelFormat::yuv420VideoRange, 58);
  for (auto _ : state) {
    auto picture = pool.next();
    benchmark::DoNotOptimize(picture.get());
  }
}
BENCHMARK(takeAndReturnAProgramPicture);

// A capture device with four buffers delivers 1080p frames at 30 a second; every arrival makes
// the store copy one older frame into its own pool.
void arrivalWithItsCopy(benchmark::State& state) {
  const Platform::PixelBufferPool device(1920, 1080, PixelFormat::yuv420VideoRange, 4);
  RenderKit::FrameStore store;
  const StreamBase::InputKey key{StreamBase::SourceID("camera"), 1};
  std::int64_t k = 0;
  for (auto _ : state) {
    auto pixels = device.take();
    if (!pixels) {
      state.SkipWithError("the device ran out of buffers");
      break;
    }
    pixels->setColourTags(Platform::ColourTags::bt709());
    store.video(StreamBase::VideoFrame{std::move(pixels), frameTime(k++)}, key);
  }
  state.SetBytesProcessed(state.iterations() * 1920 * 1080 * 3 / 2);
}
BENCHMARK(arrivalWithItsCopy)->Unit(benchmark::kMicrosecond);

void chooseTheLivePicture(benchmark::State& state) {
  const Platform::PixelBufferPool device(64, 36, PixelFormat::yuv420VideoRange, 4);
  RenderKit::FrameStore store;
  const StreamBase::InputKey key{StreamBase::SourceID("camera"), 1};
  for (std::int64_t k = 0; k < 90; ++k) {
    store.video(StreamBase::VideoFrame{device.take(), frameTime(k)}, key);
  }
  std::int64_t tick = 0;
  for (auto _ : state) {
    const auto time = frameTime(85).advanced(static_cast<double>(tick++ % 100) / 3000);
    benchmark::DoNotOptimize(store.picture(key, time).get());
  }
}
BENCHMARK(chooseTheLivePicture);

}  // namespace
