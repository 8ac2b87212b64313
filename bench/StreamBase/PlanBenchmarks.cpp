// Placement, the choice of steps to show and a graphic's look run on the frame thread for every
// drawn source of every frame; a graphic's hash keys the compositor's picture cache.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Time/HostClock.h"
#include "StreamBase/GraphicLook.h"
#include "StreamBase/Placement.h"
#include "StreamBase/RenderPlan.h"

namespace {

using namespace StreamBase;
using Platform::MediaTime;

void drawnRectangle(benchmark::State& state) {
  PixelRect box{100, 100, 960, 540};
  const std::optional<Crop> crop = Crop(0.1, 0.05, 0.2, 0);
  for (auto _ : state) {
    // Half a pixel a pass takes the box through whole and half positions in turn (100.5, 101,
    // 101.5), so no two passes place the same rectangle.
    box.x += 0.5;
    benchmark::DoNotOptimize(Placement::drawnRect(box, {1920, 1080}, crop, Fit::fit));
  }
}
BENCHMARK(drawnRectangle);

void shownStepsWithOneInputLeft(benchmark::State& state) {
  std::vector<Draw> draws;
  std::unordered_set<InputKey> gone;
  for (int index = 0; index < 8; ++index) {
    // One digit completes the last group of the id to twelve characters, which holds only while
    // the loop stays below ten.
    const InputKey key(SourceID("6F1C2A4E-0000-4000-8000-00000000000" + std::to_string(index)), 3);
    draws.push_back(Draw{.source = key,
                         .box = {0, 0, 1920, 1080},
                         .fit = Fit::fill,
                         .opacity = 1,
                         .seeThroughBlack = false});
    // Keys 0 to 6 are gone and key 7 stays, so the one draw with an input left is the last of the
    // list.
    if (index < 7) gone.insert(key);
  }
  const std::vector<Draw> fallback;
  // The address is taken of what `shown` returns, so the list itself is not copied into the
  // timing.
  for (auto _ : state) benchmark::DoNotOptimize(&RenderPlan::shown(draws, fallback, gone));
}
BENCHMARK(shownStepsWithOneInputLeft);

void slideshowLook(benchmark::State& state) {
  const MediaTime start = Platform::HostClock::now();
  const Graphic show{
      Graphic::Content::Slideshow{{Platform::Url("file:///a.png"), Platform::Url("file:///b.png"),
                                   Platform::Url("file:///c.png")},
                                  5,
                                  true,
                                  start},
      {1920, 1080}};
  FrameTime time(start, Platform::Date{757'765'815});
  for (auto _ : state) {
    // The stamp begins at the slideshow's own start and moves on every pass; the date given above
    // stays the same.
    time.stamp.value += 33'333'333;
    benchmark::DoNotOptimize(GraphicLook::of(show, time));
  }
}
BENCHMARK(slideshowLook);

void hashOfALowerThird(benchmark::State& state) {
  const Graphic graphic{
      Graphic::Content::LowerThird{"Jos\u00e9 Garc\u00eda", "Ministro de m\u00fasica", "Dusk"},
      {960, 160}};
  // The graphic never changes, so each pass hashes equal content, accented letters of two UTF-8
  // bytes included.
  for (auto _ : state) benchmark::DoNotOptimize(std::hash<Graphic>{}(graphic));
}
BENCHMARK(hashOfALowerThird);

}  // namespace
