#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Prepare/Scenes/ScenesList.h"
#include "QovVovividir/Prepare/Scenes/ScenesPage.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Layers/StackEditor.h"
#include "TimedTurns.h"

namespace {

// Thirty scenes of twenty layers: two cameras seen, the rest of them hidden, over the Holding
// slide layer each scene carries.
SceneCore::SceneSetup thirtyScenes() {
  using namespace ProgramFixtures;
  SceneSetup setup;
  std::vector<Scene> scenes;
  for (int each = 0; each < 30; ++each) {
    const std::string id = "scene" + std::to_string(each);
    std::vector<Layer> layers;
    for (int at = 0; at < 19; ++at) {
      Layer made = picture(id + "-layer" + std::to_string(at), at % 2 == 0 ? "camA" : "camB");
      made.visible = at < 2;
      layers.push_back(std::move(made));
    }
    scenes.push_back(scene(id, layers));
  }
  setup.scenes = scenes;
  setup.holdingSlide.layers = {words("holding-words")};
  return setup;
}

// The page over the studio, showing the thirteenth scene at a size where every column shows.
struct ScenesPageBench {
  ScenesPageBench() : studio(thirtyScenes(), RigFixtures::churchInputs()) {
    studio.rig->board().pick(StreamBase::SceneID("scene12"));
    // No wizard: nothing here opens one.
    page = std::make_unique<QovVovividir::ScenesPage>(*studio.rig, std::nullopt,
                                                      QovVovividir::AddLayerSheet::Wizard{});
    page->resize(1600, 1000);
    page->show();
    settle();
  }
  ~ScenesPageBench() { page.reset(); }

  void settle() {
    studio.main.runUntilIdle();
    QApplication::processEvents();
  }
  bool showsEverything() const {
    return page->list().rowCount() == 30 && page->rows() != nullptr &&
           page->rows()->rows().size() == 20;
  }
  Studio::StackEditor& editor() const { return *studio.rig->board().editor(); }

  ViewBenchmarks::BenchStudio studio;
  std::unique_ptr<QovVovividir::ScenesPage> page;
};

const StreamBase::LayerID pulpit("scene12-layer7");
const StreamBase::LayerID lectern("scene12-layer8");

// A layer of the shown scene renamed, to the page shown again: the studio's operation, the
// page reading the new program state into the order-of-service list, the layer rows (in place)
// and the scene's settings, then the paint that follows.
void BM_ScenesPageRefresh(benchmark::State& state) {
  ScenesPageBench bench;
  bench.editor().rename(pulpit, "Pulpit");
  bench.settle();
  if (!bench.showsEverything() || bench.studio.rig->said() ||
      bench.page->rows()->rows()[7].name != "Pulpit") {
    state.SkipWithError("the page does not show the renamed layer among twenty rows");
    return;
  }
  BenchViews::timeTurns(state, [&](bool odd) {
    bench.editor().rename(pulpit, odd ? "Lectern" : "Pulpit");
    bench.settle();
  });
}
BENCHMARK(BM_ScenesPageRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Another layer of the shown scene selected: the same reading, with the selected layer's
// inspector told its new layer in place of the scene's settings.
void BM_ScenesPageSelect(benchmark::State& state) {
  ScenesPageBench bench;
  bench.editor().select(pulpit);
  bench.settle();
  if (!bench.showsEverything() || bench.page->region() == nullptr ||
      bench.page->region()->inspector() == nullptr) {
    state.SkipWithError("the page does not show the selected layer's inspector");
    return;
  }
  BenchViews::timeTurns(state, [&](bool odd) {
    bench.editor().select(odd ? lectern : pulpit);
    bench.settle();
  });
}
BENCHMARK(BM_ScenesPageSelect)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
