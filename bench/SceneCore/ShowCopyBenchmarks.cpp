// What value semantics cost on a large show: every editor and program step copies the whole
// setup, changes a little of it and compares the result with what it had.

#include <benchmark/benchmark.h>

#include <string>

#include "SceneCore/Scene/Model/SceneSetup.h"

namespace {

using namespace SceneCore;

Layer pictureLayer(const std::string& id, const std::string& source) {
  return Layer(StreamBase::LayerID(id), LayerContent::picture(StreamBase::SourceID(source)),
               "Camera " + source, Box{0.1, 0.1, 0.5, 0.5}, StreamBase::Fit::fit, std::nullopt,
               true, false, false);
}

// A long service: `sceneCount` scenes of twelve layers each.
SceneSetup largeShow(int sceneCount) {
  std::vector<Scene> scenes;
  for (int s = 0; s < sceneCount; ++s) {
    const std::string id = "scene-" + std::to_string(s);
    Scene scene = Scene::newScene(StreamBase::SceneID(id), "service", "Scene " + std::to_string(s),
                                  StreamBase::LayerID(id + "-hold"));
    scene.layers.edit([&](std::vector<Layer>& layers) {
      for (int l = 0; l < 11; ++l) {
        layers.insert(layers.begin(), pictureLayer(id + "-" + std::to_string(l), "camera"));
      }
    });
    scenes.push_back(std::move(scene));
  }
  return SceneSetup{std::move(scenes), {}};
}

void copyAndCompareUnchanged(benchmark::State& state) {
  const SceneSetup show = largeShow(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SceneSetup copy = show;
    benchmark::DoNotOptimize(copy == show);
  }
}
BENCHMARK(copyAndCompareUnchanged)->Arg(20)->Arg(200);

// One layer moved in one scene, the way a pointer drag changes the show at mouse rate.
void copyMoveOneLayerAndCompare(benchmark::State& state) {
  const SceneSetup show = largeShow(static_cast<int>(state.range(0)));
  const auto stack = StackID::scene(StreamBase::SceneID("scene-3"));
  for (auto _ : state) {
    SceneSetup copy = show;
    StreamBase::SharedList<Layer> layers = *copy.layers(stack);
    layers.edit([](std::vector<Layer>& all) { all[0].box.x += 0.01; });
    copy.setLayers(std::move(layers), stack);
    benchmark::DoNotOptimize(copy == show);
  }
}
BENCHMARK(copyMoveOneLayerAndCompare)->Arg(20)->Arg(200);

void checkTheInvariants(benchmark::State& state) {
  const SceneSetup show = largeShow(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(show.brokenInvariant());
}
BENCHMARK(checkTheInvariants)->Arg(20)->Arg(200);

}  // namespace
