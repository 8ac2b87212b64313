/*
 * Builds a new scene around its Holding slide layer and collects the sources that a scene's layers
 * name.
 */
#include "SceneCore/Scene/Model/Scene.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

Scene Scene::newScene(StreamBase::SceneID id, std::string type, std::string name,
                      StreamBase::LayerID holdingSlideLayer) {
  Scene scene;
  scene.id = std::move(id);
  scene.type = std::move(type);
  scene.name = std::move(name);
  // This one layer already meets the rule of exactly one Holding slide layer per scene, which
  // SceneSetup::brokenInvariant checks.
  scene.layers = {Layer(std::move(holdingSlideLayer), LayerContent::holdingSlide(), std::nullopt,
                        Box::full, StreamBase::Fit::fit, std::nullopt, false, false, false)};
  return scene;
}

std::unordered_set<StreamBase::SourceID> Scene::inputs() const {
  std::unordered_set<StreamBase::SourceID> sources;
  for (const Layer& layer : layers) {
    // The set drops repeats, so a source drawn by several layers counts once.
    for (StreamBase::SourceID& source : layer.sources()) sources.insert(std::move(source));
  }
  return sources;
}

}  // namespace SceneCore
