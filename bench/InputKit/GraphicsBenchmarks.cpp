// Drawing graphics for the compositor at 1920 × 1080 unless said: the plain countdown plate, a
// lower third at its own 960 × 160, a slideshow picture already in the drawer's cache, and a
// countdown in a design (redrawn once a second, each second a new number). Each sample is one
// drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CountdownDesigns/Fixtures.h"
#include "Figures.h"
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "Platform/Draw/DrawContext.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::GraphicsDrawer;
using StreamBase::Graphic;
using StreamBase::GraphicContent;

// A reference: the canvas constant of another file may not be made yet when this file's are.
const StreamBase::CanvasSize& hd = StreamBase::CanvasSize::hd;

// Each pass keeps one draw call as one sample. The picture is released at the end of the pass,
// after the second clock reading, so freeing it is not counted. The caller owns the drawer, so
// whatever it keeps between draws carries over from one sample to the next.
void drawRepeatedly(benchmark::State& state, GraphicsDrawer& drawer, const Graphic& graphic,
                    int width, int height, bool newVariantEachTime) {
  std::vector<double> samples;
  // With a new variant each time, the 200 draws of the plain countdown use 3600 down to 3401 and
  // the 60 of the designed one 3600 down to 3541, so no draw asks for a variant again.
  std::int64_t variant = 3600;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto picture = drawer.draw(graphic, variant, width, height, hd);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(picture);
    if (!picture) state.SkipWithError("no picture drawn");
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (newVariantEachTime) --variant;
  }
  InputKitBenchmarks::reportFigures(state, samples, "ms");
}

void plainCountdown(benchmark::State& state) {
  GraphicsDrawer drawer(std::nullopt, std::nullopt, std::nullopt);
  const Graphic graphic(
      GraphicContent::Countdown{Platform::Date{0}, 600, std::nullopt, std::nullopt}, {1920, 1080});
  drawRepeatedly(state, drawer, graphic, 1920, 1080, true);
}

void lowerThird(benchmark::State& state) {
  GraphicsDrawer drawer(std::nullopt, std::nullopt, std::nullopt);
  const Graphic graphic(GraphicContent::LowerThird{"Pastor Anna Berg", "Welcome", std::nullopt},
                        {960, 160});
  // The size drawn is the graphic's own 960 × 160, while the canvas handed to the drawer stays
  // 1920 × 1080. The variant stays at 3600, so all 400 samples ask for the same picture.
  drawRepeatedly(state, drawer, graphic, 960, 160, false);
}

void slideshowFromTheCache(benchmark::State& state) {
  // Declared before the drawer and so destroyed after it: the slide's file exists for as long as
  // the drawer does.
  const TestSupport::TemporaryFolder folder;
  auto context = Platform::DrawContext::make(4000, 3000);
  Platform::Path half;
  half.addRect({0, 0, 2000, 3000});
  context->fill(half, {0.2, 0.4, 0.8, 1});
  (void)(*context->finishImage())->writePng(folder / "slide.png");
  GraphicsDrawer drawer(std::nullopt, std::nullopt, std::nullopt);
  const Graphic graphic(
      GraphicContent::Slideshow{{Platform::Url::fromFilePath(folder / "slide.png")},
                                5,
                                true,
                                Platform::MediaTime::make(0, 1)},
      {1920, 1080});
  // Must come after the slide is written and before the timed loop, or the first sample would also
  // pay for reading a 4000 × 3000 file.
  drawer.prepare({graphic}, hd);
  drawRepeatedly(state, drawer, graphic, 1920, 1080, false);
}

void designedCountdown(benchmark::State& state) {
  GraphicsDrawer drawer(CountdownDesigns::CountdownCatalog{"1", {CountdownFixtures::showcase()}},
                        CountdownFixtures::fonts(), std::nullopt);
  const Graphic graphic(
      GraphicContent::Countdown{Platform::Date{100'000}, 7200, "showcase", std::nullopt},
      {1920, 1080});
  drawRepeatedly(state, drawer, graphic, 1920, 1080, true);
}

BENCHMARK(plainCountdown)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(lowerThird)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(slideshowFromTheCache)->Unit(benchmark::kMillisecond)->Iterations(100);
// With 60 samples the 99th percentile is index 59 (0.99 × 60 = 59.4, cut to 59), which is the
// slowest draw; one outlier therefore sets that figure.
BENCHMARK(designedCountdown)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
