#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "BenchStudio.h"
#include "TimedTurns.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"
#include "QovVovividir/Layers/Placement/PlacementStage.h"

namespace {

using StreamBase::LayerID;
using StreamBase::PixelRect;

// A scene of twenty layers in Next: nineteen camera pictures in a grid over the front camera,
// each a row of its own in the layer list.
SceneCore::SceneSetup twentyLayers() {
  using namespace ProgramFixtures;
  std::vector<Layer> layers;
  for (int n = 0; n < 19; ++n) {
    const PixelRect box{static_cast<double>(n % 5) * 380, static_cast<double>(n / 5) * 270, 360,
                        240};
    layers.push_back(
        boxed(picture("shot" + std::to_string(n), n % 2 == 0 ? "camA" : "camB"),
              Box(box, StreamBase::CanvasSize::hd)));
  }
  layers.push_back(picture("cam", "camA"));
  SceneSetup setup;
  setup.scenes = std::vector<Scene>{scene("talk", layers)};
  return setup;
}

// One pointer move of a drag over the Next monitor (960 × 540): the move reaches the rig's
// layer actions, the program takes the new box, the overlay reads it and repaints over the
// monitor, the layer list under it takes its rows' new items, and Qt's pending events (the
// monitor's pictures and the list's paint among them) are handled. The pointer swings
// between two points, so every move changes the box.
void BM_OverlayDragStep(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(twentyLayers(), RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  rig.switcher().putInNext(StreamBase::SceneID("talk"));
  rig.layers().showList(true);
  rig.layers().select(LayerID("shot6"));
  QovVovividir::LiveModel model;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* monitor = new QovVovividir::MonitorView(studio.main, rig, StreamBase::RenderTarget::next(),
                                                QovVovividir::Theme::amber(), "monitor.next");
  monitor->setFixedSize(960, 540);
  column->addWidget(monitor);
  auto* list = new QovVovividir::LayersSection(studio.main, rig, model);
  column->addWidget(list);
  auto* overlay = new QovVovividir::PlacementOverlay(rig, QSize(), nullptr, "next");
  monitor->setOverlay(overlay);
  window.resize(960, 1900);
  window.show();
  studio.main.runUntilIdle();
  QApplication::processEvents();

  // The middle of shot6, the second picture of the second row.
  const QPointF start(280, 195);
  PlacementFixtures::press(*overlay, start);
  PlacementFixtures::moveHeld(*overlay, start + QPointF(10, 5), Qt::ControlModifier);
  studio.main.runUntilIdle();
  if (!rig.layers().dragging()) {
    state.SkipWithError("the press did not start a drag");
    return;
  }
  if (list->list().rows().size() < 20) {
    state.SkipWithError("the list does not show the twenty layers");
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
