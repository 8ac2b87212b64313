#include "SceneCore/Program/Composition.h"

#include <algorithm>
#include <unordered_set>

#include "SceneCore/Program/DrawnPictures.h"

namespace SceneCore {

namespace {

void collectDrawnSources(const SharedList<Layer>& layers,
                         const std::unordered_set<StreamBase::LayerID>& drawn,
                         std::vector<StreamBase::SourceID>& sources) {
  for (const Layer& layer : layers) {
    if (!layer.visible) continue;
    if (const auto* group = layer.content.as<LayerContent::GroupCase>()) {
      collectDrawnSources(group->children, drawn, sources);
    } else if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) {
      if (drawn.contains(layer.id)) sources.push_back(picture->source);
    }
  }
}

}  // namespace

Composition Composition::holdingSlideOnly(SharedList<Layer> holdingSlideLayers) {
  Composition composition;
  composition.layers = {Layer(StreamBase::LayerID("holding-slide"), LayerContent::holdingSlide(),
                              std::nullopt, Box::full, StreamBase::Fit::fit, std::nullopt,
                              /*visible=*/true, /*locked=*/false, /*sticky=*/false)};
  composition.holdingSlide = std::move(holdingSlideLayers);
  return composition;
}

bool Composition::shows(GraphicKind kind) const {
  return std::any_of(layers.begin(), layers.end(), [kind](const Layer& layer) {
    const auto* graphic = layer.content.as<LayerContent::GraphicCase>();
    return layer.visible && graphic && graphic->kind == kind;
  });
}

std::int64_t Composition::revision(const StreamBase::SourceID& source) const {
  const auto found = revisions.find(source);
  return found == revisions.end() ? 0 : found->second;
}

std::vector<StreamBase::SourceID> Composition::drawnSources() const {
  const bool holdingSlideShown = std::any_of(layers.begin(), layers.end(), [](const Layer& layer) {
    return layer.visible && layer.isHoldingSlide();
  });
  std::vector<StreamBase::SourceID> sources;
  if (!holdingSlideShown) collectDrawnSources(layers, drawnPictures(layers), sources);
  return sources;
}

}  // namespace SceneCore
