#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "BenchStudio.h"
#include "QovVovividir/Prepare/ScenesList.h"
#include "QovVovividir/Prepare/ScenesPage.h"
#include "QovVovividir/Prepare/StackRows.h"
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

// A layer of the shown scene renamed, to the page shown again: the studio's operation, the
// page reading the new program state into the order-of-service list, the layer rows (in place)
// and the scene's settings, then the paint that follows.
void BM_ScenesPageRefresh(benchmark::State& state) {
  ViewBenchmarks::BenchStudio studio(thirtyScenes(), RigFixtures::churchInputs());
  Studio::Rig& rig = *studio.rig;
  rig.board().pick(StreamBase::SceneID("scene12"));
  // No wizard: nothing here opens one.
  QovVovividir::ScenesPage page(rig, std::nullopt, QovVovividir::AddLayerSheet::Wizard{});
  page.resize(1600, 1000);
  page.show();
  studio.main.runUntilIdle();
  QApplication::processEvents();
  if (page.list().rowCount() != 30 || page.rows() == nullptr || page.rows()->rows().size() != 20) {
    state.SkipWithError("the page does not show thirty scenes and twenty rows");
    return;
  }
  const StreamBase::LayerID renamed("scene12-layer7");
  const std::shared_ptr<Studio::StackEditor> editor = rig.board().editor();
  editor->rename(renamed, "Pulpit");
  studio.main.runUntilIdle();
  QApplication::processEvents();
  if (rig.said() || page.rows()->rows()[7].name != "Pulpit") {
    state.SkipWithError("the layer is not renamed");
    return;
  }
  BenchViews::timeTurns(state, [&](bool odd) {
    editor->rename(renamed, odd ? "Lectern" : "Pulpit");
    studio.main.runUntilIdle();
    QApplication::processEvents();
  });
}
BENCHMARK(BM_ScenesPageRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
