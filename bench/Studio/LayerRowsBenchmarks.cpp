/*
 * Times the two computations behind the layer list and the placement canvas on one busy scene.
 * BusyScene builds the scene, puts it in Next and cuts it to Live through the same operations a
 * program state performs, then fills the lookup tables for its sources. Each benchmark makes its
 * own BusyScene before the loop and only reads it inside, so passes do equal work. The counters
 * report how many rows or layers were handled, to show that the load is the intended one.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "SceneCore/Program/CoreState.h"
#include "Studio/Layers/LayerItems.h"
#include "Studio/Layers/PlacingLayers.h"

namespace {

using SceneCore::Box;
using SceneCore::Layer;
using SceneCore::LayerContent;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;

SceneCore::Moment momentAt(double seconds) {
  // Media time and date move on together from a fixed start, in UTC, so neither the machine's
  // clock nor its time zone changes the state.
  return {Platform::MediaTime::make(static_cast<std::int64_t>(seconds * 1e9),
                                    Platform::MediaTime::nanosecondTimescale),
          Platform::Date{794'052'000 + seconds}, *SceneCore::Calendar::named("UTC")};
}

Layer layerOf(const std::string& id, LayerContent content, Box box, bool visible) {
  return Layer(LayerID(id), std::move(content), std::nullopt, box, StreamBase::Fit::fill,
               std::nullopt, visible, false, false);
}

// A busy scene of 20 top-level layers: 14 pictures (three hidden, some named), the five
// graphics with their texts, and the Holding slide layer at the back.
struct BusyScene {
  SceneCore::CoreState state;
  Studio::LayerItems::Names names;
  Studio::LayerItems::Cameras cameras;
  Studio::LayerItems::Letters letters;

  // `start` is static because it runs before the tables exist. The source names built here must
  // match those in `start`, or the lookups would miss.
  BusyScene() : state(start()) {
    for (int index = 0; index < 14; ++index) {
      const SourceID source("source-" + std::to_string(index));
      names.emplace(source, "Camera on the left of the aisle " + std::to_string(index));
      letters.emplace(source, std::string(1, static_cast<char>('A' + index)));
      // The seven even sources count as cameras; the letters run from A to N.
      if (index % 2 == 0) cameras.insert(source);
    }
  }

  static SceneCore::CoreState start() {
    SceneCore::Scene scene = SceneCore::Scene::newScene(SceneID("busy"), "Worship", "Busy",
                                                        LayerID("busy-hold"));
    std::vector<Layer> layers;
    const SceneCore::GraphicKind kinds[] = {
        SceneCore::GraphicKind::lowerThird, SceneCore::GraphicKind::countdown,
        SceneCore::GraphicKind::message, SceneCore::GraphicKind::seriesBar,
        SceneCore::GraphicKind::sermonSlides};
    for (SceneCore::GraphicKind kind : kinds) {
      layers.push_back(layerOf("graphic-" + std::string(SceneCore::rawValue(kind)),
                               LayerContent::graphic(kind), Box(0, 0.7, 1, 0.3), true));
    }
    for (int index = 0; index < 14; ++index) {
      // Pictures 4 and 9 are hidden. Each box is shifted from the one before and overlaps it; the
      // last starts at 0.65 and 0.39, so its right edge is at 1.0 and it stays within the canvas.
      Layer layer = layerOf("picture-" + std::to_string(index),
                            LayerContent::picture(SourceID("source-" + std::to_string(index))),
                            Box(0.05 * index, 0.03 * index, 0.35, 0.35), index % 5 != 4);
      // Pictures 0, 3, 6, 9 and 12 have a name of their own.
      if (index % 3 == 0) layer.name = "Pulpit, wide " + std::to_string(index);
      layers.push_back(std::move(layer));
    }
    // Inserting at the front keeps the scene's own holding layer last, behind the 5 graphics and
    // 14 pictures.
    scene.layers.edit([&](std::vector<Layer>& all) { all.insert(all.begin(), layers.begin(), layers.end()); });
    scene.graphics.lowerThird = SceneCore::LowerThird{"Anna Berg", "Pastor", std::nullopt};
    scene.graphics.message = SceneCore::Message{"Coffee", "in the hall", std::nullopt};
    SceneCore::SceneSetup setup;
    // The setup takes a copy, so the scene has to be complete by now.
    setup.scenes = {scene};
    SceneCore::CoreState state(SceneCore::SceneState(setup, StreamBase::CanvasSize::hd), {},
                               momentAt(0));
    const auto put = state.perform({SceneCore::ProgramOperation::PutInNextCase{SceneID("busy")}},
                                   momentAt(0), std::nullopt);
    // The cut works on the state that the first operation returned, not on `state`. Both
    // operations must succeed, since their results are dereferenced.
    const auto cut = put.ifDone()->state.perform({SceneCore::ProgramOperation::CutCase{}},
                                                 momentAt(1), std::nullopt);
    return cut.ifDone()->state;
  }
};

// Every redraw of the live window's layer list.
void layerRows(benchmark::State& run) {
  const BusyScene busy;
  // Made once, outside the loop: only `rows` is measured.
  const Studio::LayerListing listing = Studio::LayerItems::listing(busy.state, false);
  for (auto _ : run) {
    auto rows =
        Studio::LayerItems::rows(busy.state, listing, busy.names, busy.cameras, busy.letters);
    benchmark::DoNotOptimize(rows);
  }
  run.counters["rows"] = static_cast<double>(
      Studio::LayerItems::rows(busy.state, listing, busy.names, busy.cameras, busy.letters).size());
}
BENCHMARK(layerRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The frames and handles of the placement canvas over 20 layers, as `LayerActions` finds them:
// the Next scene as it would be taken, then its seen boxes in pixels.
void editedBoxes(benchmark::State& run) {
  const BusyScene busy;
  for (auto _ : run) {
    // Composing Next is repeated in every pass and is part of the measured time. Next must still
    // hold a scene after the cut, as the result is dereferenced.
    auto boxes = Studio::PlacingLayers::seenBoxes(busy.state.nextComposition()->layers,
                                                  busy.state.scenes.canvas);
    benchmark::DoNotOptimize(boxes);
  }
  run.counters["layers"] = static_cast<double>(busy.state.nextComposition()->layers.size());
}
BENCHMARK(editedBoxes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
