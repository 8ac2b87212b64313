#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "BenchStudio.h"
#include "TimedTurns.h"
#include "QovVovividir/Layers/Inspector/InspectorFixture.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"

namespace {

// The inspector of a camera in a corner of the picture while the operator drags it on the
// canvas: each step of the drag moves its box, and the inspector reads its numbers, spot and
// controls again on the main queue's next turn. Only that turn is timed; the drag's step before
// it and the paint of what it changed are not.
void BM_InspectorPlacementChange(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(InspectorFixtures::inspectorShow(),
                                     RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  rig.switcher().putInNext(StreamBase::SceneID("service"));
  rig.layers().showList(true);
  studio.main.runUntilIdle();
  std::optional<Studio::LayerItem> corner;
  for (const Studio::LayerItem& row : rig.rows()) {
    if (row.id == StreamBase::LayerID("corner")) corner = row;
  }
  if (!corner) {
    state.SkipWithError("the service scene has no corner camera");
    return;
  }
  QWidget window;
  auto* inspector =
      new QovVovividir::LayerProperties(rig, *corner, [](const Studio::LayerItem&) {});
  (new QVBoxLayout(&window))->addWidget(inspector);
  window.resize(320, 900);
  window.show();
  studio.main.runUntilIdle();
  QApplication::processEvents();
  auto* x = inspector->findChild<QLineEdit*>("layers.selected.x");

  // The corner camera's middle on a monitor of half the canvas's size.
  const SceneCore::ViewMapping view{960, 540};
  rig.layers().press({792, 445}, view, {});
  const auto shown = [&] {
    return x != nullptr &&
           x->text().toInt() == static_cast<int>(rig.layers().placement(corner->id)->box.x);
  };
  BenchViews::timeTurns(
      state,
      [&](bool odd) {
        if (!shown()) state.SkipWithError("the inspector does not show the dragged box");
        QApplication::processEvents();
        rig.layers().drag({odd ? 692.0 : 792.0, 445}, {});
      },
      [&](bool) { studio.main.runUntilIdle(); });
  rig.layers().release();
  studio.main.runUntilIdle();
}
BENCHMARK(BM_InspectorPlacementChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
