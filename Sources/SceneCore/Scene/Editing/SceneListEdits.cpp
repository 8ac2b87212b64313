#include "SceneCore/Scene/Editing/SceneListEdits.h"

#include <algorithm>

#include "SceneCore/Scene/Model/UnicodeText.h"

namespace SceneCore {

namespace {

// The place of the first scene with that identity; refuses notFound when there is none.
std::size_t placeOf(const Change& change, const StreamBase::SceneID& id) {
  const StreamBase::SharedList<Scene>& scenes = change.state.setup.scenes;
  for (std::size_t index = 0; index < scenes.size(); ++index) {
    if (scenes[index].id == id) return index;
  }
  refuse(Refusal::notFound);
}

// A place in a list of `count` scenes: before the first for anything below 0, after the last
// for anything beyond it.
std::size_t clampedPlace(std::int64_t wanted, std::size_t count) {
  if (wanted <= 0) return 0;
  return std::min(static_cast<std::size_t>(wanted), count);
}

}  // namespace

void addScene(Change& change, const StreamBase::SceneID& scene, const std::string& type,
              const std::string& name, const StreamBase::LayerID& holdingSlideLayer,
              std::optional<std::int64_t> at) {
  if (change.state.setup.scene(scene)) refuse(Refusal::idInUse);
  change.unused({holdingSlideLayer});
  Scene made = Scene::newScene(scene, type, trimmedOfWhiteSpace(name), holdingSlideLayer);
  change.state.setup.scenes.edit([&](std::vector<Scene>& scenes) {
    const std::size_t place = at ? clampedPlace(*at, scenes.size()) : scenes.size();
    scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(place), std::move(made));
  });
  change.events.push_back({SceneEvent::SceneListChanged{}});
}

void removeScene(Change& change, const StreamBase::SceneID& scene) {
  const std::size_t index = placeOf(change, scene);
  change.state.setup.scenes.edit([index](std::vector<Scene>& scenes) {
    scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(index));
  });
  // A later scene with the same identity starts with no selection and nothing to undo.
  change.forget(StackID::scene(scene));
  change.events.push_back({SceneEvent::SceneListChanged{}});
}

void moveScene(Change& change, const StreamBase::SceneID& scene, std::int64_t to) {
  const std::size_t index = placeOf(change, scene);
  change.state.setup.scenes.edit([index, to](std::vector<Scene>& scenes) {
    Scene moved = std::move(scenes[index]);
    scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(index));
    // The place counts in the list without the moved scene.
    const std::size_t place = clampedPlace(to, scenes.size());
    scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(place), std::move(moved));
  });
  // Also when the scene lands where it was: the reducer then finds the state unchanged.
  change.events.push_back({SceneEvent::SceneListChanged{}});
}

void setGraphics(Change& change, const GraphicContents& graphics,
                 const StreamBase::SceneID& scene) {
  if (graphics.brokenInvariant()) refuse(Refusal::invalidValue);
  change.changeScene(scene, [&graphics](Scene& edited) {
    // A locked graphic layer keeps what it shows; the other parts may change.
    for (const Layer& layer : edited.layers) {
      const auto* graphic = layer.content.as<LayerContent::GraphicCase>();
      if (layer.locked && graphic && !graphics.samePart(graphic->kind, edited.graphics)) {
        refuse(Refusal::locked);
      }
    }
    edited.graphics = graphics;
  });
}

void setSound(Change& change, const SourceSound& sound, const StreamBase::SceneID& scene) {
  if (!sound.hasValidLevel()) refuse(Refusal::invalidValue);
  change.changeScene(scene, [&sound](Scene& edited) { putSetting(edited.sound, sound); });
}

void setTransition(Change& change, const std::optional<SceneTransition>& transition,
                   const StreamBase::SceneID& scene) {
  if (transition && !transition->isValid()) refuse(Refusal::invalidValue);
  change.changeScene(scene, [&transition](Scene& edited) { edited.transition = transition; });
}

}  // namespace SceneCore
