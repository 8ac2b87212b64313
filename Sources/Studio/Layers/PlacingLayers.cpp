/*
 * Builds the answers common to every stack on top of the virtual calls: spot goes through
 * placement and canvasSize, countdown through graphicContents, and setCountdown through
 * changeGraphics, so they follow whichever stack the conformer names. seenBoxes is static and
 * works only on the layers and canvas handed to it.
 */
#include "Studio/Layers/PlacingLayers.h"

#include "SceneCore/Scene/Editing/PlacementEdits.h"

namespace Studio {

std::optional<SceneCore::Spot> PlacingLayers::spot(const StreamBase::LayerID& layer) const {
  const std::optional<Placement> where = placement(layer);
  if (!where) return std::nullopt;
  return SceneCore::spotOf(where->box, canvasSize());
}

std::optional<SceneCore::Countdown> PlacingLayers::countdown() const {
  const std::optional<SceneCore::GraphicContents> graphics = graphicContents();
  if (!graphics) return std::nullopt;
  return graphics->countdown;
}

void PlacingLayers::setCountdown(const SceneCore::CountdownEnd& ends) {
  changeGraphics([&ends](SceneCore::GraphicContents& graphics) {
    // A reference into the graphics about to change: the new countdown is built in full from it
    // before the assignment overwrites it, so the old design and backdrop are still there to read.
    const std::optional<SceneCore::Countdown>& before = graphics.countdown;
    graphics.countdown = SceneCore::Countdown{ends, before ? before->design : std::nullopt,
                                              before ? before->backdrop : std::nullopt};
  });
}

std::vector<PlacingLayers::EditedBox> PlacingLayers::seenBoxes(
    const StreamBase::SharedList<SceneCore::Layer>& layers, const StreamBase::CanvasSize& canvas) {
  std::vector<EditedBox> boxes;
  boxes.reserve(layers.size());
  for (const SceneCore::Layer& layer : layers) {
    if (layer.visible && !layer.isHoldingSlide()) boxes.push_back({layer.id, layer.box.pixels(canvas)});
  }
  return boxes;
}

}  // namespace Studio
