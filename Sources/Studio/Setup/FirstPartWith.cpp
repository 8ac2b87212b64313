/*
 * Searches the parts in order and stops at the first match, counting hidden layers too; the
 * pointer returned leads into the given list and must not outlive it.
 */
#include "Studio/Setup/FirstPartWith.h"

#include <algorithm>

namespace Studio {

const SceneCore::Scene* firstPartWith(const StreamBase::SharedList<SceneCore::Scene>& parts,
                                      SceneCore::GraphicKind kind) {
  for (const SceneCore::Scene& part : parts) {
    const bool shows = std::any_of(part.layers.begin(), part.layers.end(), [&](const auto& layer) {
      const auto* graphic = layer.content.template as<SceneCore::LayerContent::GraphicCase>();
      return graphic != nullptr && graphic->kind == kind;
    });
    if (shows) return &part;
  }
  return nullptr;
}

}  // namespace Studio
