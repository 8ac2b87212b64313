#include <benchmark/benchmark.h>

#include <QRectF>

#include "QovVovividir/Layers/Browse/ChooserStage.h"

namespace {

using ChooserTests::ChooserStage;

// One drag step of the part chooser over a 1280 × 720 page picture shown at 1180 × 664: the
// pointer moves a corner handle, the part is laid out again and the chooser and the page under
// it are painted. The pointer swings between two places, so every step changes the part.
void BM_ChooserDragStep(benchmark::State& state) {
  ChooserStage stage(QRectF(0.2, 0.2, 0.5, 0.5), {1180, 664});
  stage.chooser->setPicture(ChooserTests::halvesPicture({1280, 720}));
  const QPointF corner(0.7 * 1180, 0.7 * 664);
  stage.press(corner);
  bool out = false;
  for (auto _ : state) {
    out = !out;
    stage.drag(corner + (out ? QPointF(120, 60) : QPointF(-80, -40)));
    stage.chooser->repaint();
  }
  benchmark::DoNotOptimize(stage.chooser->area());
  stage.release(corner);
}
BENCHMARK(BM_ChooserDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
