#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "BenchStudio.h"
#include "TimedTurns.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "SceneCore/Program/ProgramFixtures.h"

namespace {

// One scene of nineteen camera layers over its Holding slide layer: twenty rows.
SceneCore::SceneSetup twentyRows() {
  using namespace ProgramFixtures;
  std::vector<Layer> layers;
  for (int n = 0; n < 19; ++n) {
    layers.push_back(picture("layer" + std::to_string(n), n % 2 == 0 ? "camA" : "camB"));
  }
  SceneSetup setup;
  setup.scenes = {scene("many", layers)};
  setup.holdingSlide.layers = {words("holding-words")};
  return setup;
}

// A change that moves one box of the listed scene, to the list shown again: the studio's
// operation, the list reading the new program state and its rows taking their new items in
// place, then the paint that follows.
void BM_LayersSectionOnChange(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(twentyRows(), RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  rig.switcher().putInNext(StreamBase::SceneID("many"));
  QovVovividir::LiveModel model;
  QWidget window;
  auto* list = new QovVovividir::LayersSection(studio.main, rig, model);
  (new QVBoxLayout(&window))->addWidget(list);
  window.resize(900, 1400);
  window.show();
  studio.main.runUntilIdle();
  QApplication::processEvents();
  if (rig.rows().size() != 20 || list->list().rows().size() != 20) {
    state.SkipWithError("the list does not show twenty rows");
    return;
  }
  const StreamBase::LayerID moved("layer3");
  const auto placed = [&] { return rig.layers().placement(moved)->box.x; };
  // Half the canvas wide, so that it has room to move across.
  rig.layers().set(SceneCore::Field::width, 960, moved);
  const double before = placed();
  rig.layers().set(SceneCore::Field::x, 120, moved);
  if (placed() == before || rig.said()) {
    state.SkipWithError("the box does not move");
    return;
  }
  BenchViews::timeTurns(state, [&](bool odd) {
    rig.layers().set(SceneCore::Field::x, odd ? 0 : 120, moved);
    studio.main.runUntilIdle();
    QApplication::processEvents();
  });
}
BENCHMARK(BM_LayersSectionOnChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
