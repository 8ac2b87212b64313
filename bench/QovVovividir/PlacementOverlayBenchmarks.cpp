#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "BenchStudio.h"
#include "TimedTurns.h"
#include "QovVovividir/Components/MonitorView.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Views/PlacementOverlay.h"
#include "QovVovividir/Views/PlacementStage.h"

namespace {

using StreamBase::LayerID;
using StreamBase::PixelRect;

// A scene of twenty layers in Next: nineteen slides in a grid over the front camera.
SceneCore::SceneSetup twentyLayers() {
  using namespace ProgramFixtures;
  std::vector<Layer> layers;
  for (int n = 0; n < 19; ++n) {
    const PixelRect box{static_cast<double>(n % 5) * 380, static_cast<double>(n / 5) * 270, 360,
                        240};
    layers.push_back(
        boxed(image("slide" + std::to_string(n)), Box(box, StreamBase::CanvasSize::hd)));
  }
  layers.push_back(picture("cam", "camA"));
  SceneSetup setup;
  setup.scenes = std::vector<Scene>{scene("talk", layers)};
  return setup;
}

// One pointer move of a drag over the Next monitor (960 × 540): the move reaches the rig's
// layer actions, the program takes the new box, the overlay reads it and repaints over the
// monitor, and Qt's pending events (the monitor's pictures among them) are handled. The
// pointer swings between two points, so every move changes the box.
void BM_OverlayDragStep(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(twentyLayers(), RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  rig.switcher().putInNext(StreamBase::SceneID("talk"));
  rig.layers().showList(true);
  rig.layers().select(LayerID("slide6"));
  QWidget window;
  auto* monitor = new QovVovividir::MonitorView(studio.main, rig, StreamBase::RenderTarget::next(),
                                                QovVovividir::Theme::amber(), "monitor.next",
                                                &window);
  monitor->setGeometry(0, 0, 960, 540);
  auto* overlay = new QovVovividir::PlacementOverlay(rig, QSize(), nullptr, "next");
  monitor->setOverlay(overlay);
  window.resize(960, 540);
  window.show();
  studio.main.runUntilIdle();
  QApplication::processEvents();

  // The middle of slide6, the second slide of the second row.
  const QPointF start(280, 195);
  PlacementFixtures::press(*overlay, start);
  PlacementFixtures::moveHeld(*overlay, start + QPointF(10, 5), Qt::ControlModifier);
  studio.main.runUntilIdle();
  if (!rig.layers().dragging()) {
    state.SkipWithError("the press did not start a drag");
    return;
  }
  BenchViews::timeTurns(state, [&](bool away) {
    PlacementFixtures::moveHeld(*overlay, start + QPointF(away ? 40 : 10, away ? 20 : 5),
                                Qt::ControlModifier);
    studio.main.runUntilIdle();
    overlay->repaint();
    QApplication::processEvents();
  });
  PlacementFixtures::release(*overlay, start);
}
BENCHMARK(BM_OverlayDragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
