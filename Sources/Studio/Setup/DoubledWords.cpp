#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SetupActions.h"

// The graphics that would put words on screen a second time when the church's switcher already
// shows its own, and hiding them.
namespace Studio {

SetupActions::Doubled SetupActions::doubledWords() const {
  const std::optional<SetupAnswers>& now = answers();
  if (!now || now->switching != SetupAnswers::Switching::switcher || !now->showsWords) return {};
  Doubled found;
  // Only a scene's own layers: a graphic inside a group is the group's business.
  for (const SceneCore::Scene& scene : show().scenes) {
    for (const SceneCore::Layer& layer : scene.layers) {
      if (layer.visible && SceneBuilder::doublesSwitcherWords(layer)) {
        found.emplace_back(layer.id, scene.id);
      }
    }
  }
  return found;
}

void SetupActions::hideWords() {
  std::vector<SceneCore::SceneOperation> operations;
  for (const auto& [layer, scene] : doubledWords()) {
    operations.push_back(
        {SceneCore::SceneOperation::SeeCase{layer, SceneCore::StackID::scene(scene), false}});
  }
  perform(operations);
}

}  // namespace Studio
