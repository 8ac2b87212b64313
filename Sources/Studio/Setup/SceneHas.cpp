/*
 * Looks through the scene's own layers and stops at the first graphic of the wanted kind; a scene
 * without layers gives false.
 */
#include "Studio/Setup/SceneHas.h"

#include <algorithm>

namespace Studio {

bool has(const SceneCore::Scene& scene, SceneCore::GraphicKind kind) {
  return std::any_of(
      scene.layers.begin(), scene.layers.end(), [kind](const SceneCore::Layer& layer) {
        const auto* graphic = layer.content.as<SceneCore::LayerContent::GraphicCase>();
        return graphic != nullptr && graphic->kind == kind;
      });
}

}  // namespace Studio
