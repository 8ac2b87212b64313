/*
 * Builds the side that shows only a Holding slide and answers which layers, sources and revisions
 * of a composition count as shown. The queries read the front-first layer list as it stands, so
 * changing a layer's visibility changes their answers at once. drawnSources first asks
 * showsHoldingSlideLayer and then combines two walks over the same list.
 */
#include "SceneCore/Program/Composition.h"

#include <algorithm>
#include <unordered_set>

#include "SceneCore/Program/DrawnPictures.h"

namespace SceneCore {

Composition Composition::holdingSlideOnly(StreamBase::SharedList<Layer> holdingSlideLayers) {
  Composition composition;
  composition.layers = {Layer(StreamBase::LayerID("holding-slide"), LayerContent::holdingSlide(),
                              std::nullopt, Box::full, StreamBase::Fit::fit, std::nullopt,
                              /*visible=*/true, /*locked=*/false, /*sticky=*/false)};
  // scene stays absent, and CoreState::followHoldingSlide relies on that to keep this copy in step
  // with the setup.
  composition.holdingSlide = std::move(holdingSlideLayers);
  return composition;
}

bool Composition::shows(GraphicKind kind) const {
  return std::any_of(layers.begin(), layers.end(), [kind](const Layer& layer) {
    const auto* graphic = layer.content.as<LayerContent::GraphicCase>();
    return layer.visible && graphic && graphic->kind == kind;
  });
}

bool Composition::showsHoldingSlideLayer() const {
  return std::any_of(layers.begin(), layers.end(),
                     [](const Layer& layer) { return layer.visible && layer.isHoldingSlide(); });
}

std::int64_t Composition::revision(const StreamBase::SourceID& source) const {
  const auto found = revisions.find(source);
  return found == revisions.end() ? 0 : found->second;
}

std::vector<StreamBase::SourceID> Composition::drawnSources() const {
  std::vector<StreamBase::SourceID> sources;
  if (showsHoldingSlideLayer()) return sources;
  const std::unordered_set<StreamBase::LayerID> drawn = drawnPictures(layers);
  forEachSeenPicture(layers, [&](const Layer& layer) {
    const auto* picture = layer.content.as<LayerContent::PictureCase>();
    // A seen picture outside the drawn set adds nothing, while two drawn layers of one source add
    // it twice.
    if (picture && drawn.contains(layer.id)) sources.push_back(picture->source);
  });
  return sources;
}

}  // namespace SceneCore
