/*
 * Builds the show a new church starts with from a fixed table of service parts. `make` walks the
 * table in order and turns each part into a scene with its graphic layers in front, then the
 * camera if there is one, then the holding layer. Ids come from the position in the table and not
 * from a random source, which is what makes two calls with the same camera give equal shows.
 */
#include "Studio/StartingSetup.h"

#include <utility>

#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Fit.h"

namespace Studio::StartingSetup {

namespace {

using SceneCore::Box;
using SceneCore::GraphicKind;
using SceneCore::Layer;
using SceneCore::LayerContent;

// A plain layer: unnamed, uncropped, unlocked, not sticky.
Layer layer(std::string id, LayerContent content, Box box, StreamBase::Fit fit, bool visible) {
  return Layer(StreamBase::LayerID(std::move(id)), std::move(content), std::nullopt, box, fit,
               std::nullopt, visible, false, false);
}

// What every starting scene's graphic layers show: empty texts for the operator to fill in, and
// a five-minute countdown.
SceneCore::GraphicContents startingGraphics() {
  SceneCore::GraphicContents graphics;
  graphics.lowerThird = SceneCore::LowerThird{"", "", std::nullopt};
  graphics.message = SceneCore::Message{"", "", std::nullopt};
  graphics.countdown =
      SceneCore::Countdown{SceneCore::CountdownEnd::after(300), std::nullopt, std::nullopt};
  return graphics;
}

}  // namespace

const std::vector<Entry>& order() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Entry> parts{
      {"Pre-service", {GraphicKind::countdown}},
      {"Welcome", {GraphicKind::lowerThird}},
      {"Worship", {}},
      {"Prayer", {}},
      {"Announcements", {}},
      {"Offering", {GraphicKind::message}},
      {"Sermon", {GraphicKind::lowerThird}},
      {"Response", {GraphicKind::lowerThird}},
      {"Closing", {GraphicKind::message}},
  };
  return parts;
}

SceneCore::SceneSetup make(const std::optional<StreamBase::SourceID>& camera) {
  const SceneCore::GraphicContents graphics = startingGraphics();
  std::vector<SceneCore::Scene> scenes;
  int position = 0;
  for (const Entry& entry : order()) {
    // Counted up before use, so the first scene is "scene 1". Its layers put this id in front of
    // their own names, as in "scene 1 camera", which keeps layer ids apart between scenes.
    const std::string id = "scene " + std::to_string(++position);
    // Nothing but the camera shows until the operator makes a layer visible.
    std::vector<Layer> layers;
    // Layers are listed front first, so the order of these steps is the stacking order.
    // "Pre-service" with a camera gets three layers: countdown, camera, holding. "Worship", which
    // has no graphics, gets two, or just the holding layer without a camera.
    for (const GraphicKind kind : entry.graphics) {
      layers.push_back(layer(id + " " + std::string(SceneCore::rawValue(kind)),
                             LayerContent::graphic(kind),
                             Box(graphics.designedPlace(kind), StreamBase::CanvasSize::hd),
                             StreamBase::Fit::fit, false));
    }
    if (camera) {
      layers.push_back(layer(id + " camera", LayerContent::picture(*camera), Box::full,
                             StreamBase::Fit::fill, true));
    }
    // This full-size layer lies behind the camera and starts hidden, so a scene made without a
    // camera begins with no visible layer.
    layers.push_back(layer(id + " holding", LayerContent::holdingSlide(), Box::full,
                           StreamBase::Fit::fit, false));

    SceneCore::Scene scene;
    scene.id = StreamBase::SceneID(id);
    scene.name = entry.type;
    scene.type = entry.type;
    scene.layers = std::move(layers);
    // Each scene gets its own copy of all the contents, also for graphics it has no layer for.
    scene.graphics = graphics;
    scenes.push_back(std::move(scene));
  }
  // Unlike the scenes' holding layers, the slide's words start visible.
  SceneCore::HoldingSlide holding{
      {layer("holding words", LayerContent::words({"We'll be right back", 1, 1, 1, 96}), Box::full,
             StreamBase::Fit::fit, true)}};
  return SceneCore::SceneSetup{std::move(scenes), std::move(holding)};
}

}  // namespace Studio::StartingSetup
