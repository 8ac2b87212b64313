/*
 * Answers questions about single stacks without adding map entries, since an added empty entry
 * would make two otherwise equal states compare as different.
 */
#include "SceneCore/Scene/Editing/SceneState.h"

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace SceneCore {

SceneState::SceneState(SceneSetup setup_, StreamBase::CanvasSize canvas_)
    : setup(std::move(setup_)), canvas(canvas_) {}

Selection SceneState::selection(const StackID& stack) const {
  const auto found = selections.find(stack);
  return found == selections.end() ? Selection() : found->second;
}

// Returns a copy, so changing the result does not alter the show.
std::optional<Layer> SceneState::layer(const StreamBase::LayerID& id, const StackID& stack) const {
  const auto layers = setup.layers(stack);
  if (!layers) return std::nullopt;
  for (const Layer& layer : *layers) {
    if (layer.id == id) return layer;
  }
  return std::nullopt;
}

// False both for a stack without a history and for one whose undo list is empty.
bool SceneState::canUndo(const StackID& stack) const {
  const auto found = histories_.find(stack);
  return found != histories_.end() && !found->second.undo.empty();
}

bool SceneState::canRedo(const StackID& stack) const {
  const auto found = histories_.find(stack);
  return found != histories_.end() && !found->second.redo.empty();
}

}  // namespace SceneCore
