#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "SceneCore/Scene/Editing/SceneState.h"

namespace SceneCore {

// The working copy of one edit: the state being edited and the events produced so far.
// Handlers change `state` in place, append to `events` and refuse by calling `refuse`, after
// which nothing of the copy is kept.
struct Change {
  SceneState state;
  std::vector<SceneEvent> events;
  // The state the edit started from.
  const SceneState original;

  explicit Change(const SceneState& start) : state(start), original(start) {}

  // The one way a handler writes the layers of an existing stack. When `undoable` and the
  // layers differ, the old layers and selection become an undo step of the stack. Appends, each
  // only when it applies: undo availability, the layer change, the selection change.
  void commit(StreamBase::SharedList<Layer> layers, const StackID& stack,
              const std::optional<Selection>& selection, bool undoable);
  // Sets the stack's selection; appends selectionChanged when it differs. A crop mode of the
  // stack ends unless its layer alone stays selected.
  void select(const Selection& selection, const StackID& stack);
  // Appends the event that tells how the stack's layers went from `before` to `after`; nothing
  // when they are equal.
  void announce(const StackID& stack, const StreamBase::SharedList<Layer>& before,
                const StreamBase::SharedList<Layer>& after);

  // Applies one operation: the gesture's hold-back, the operation's handler, then the end of a
  // crop mode whose layer went away or was locked.
  void apply(const SceneOperation& operation, const std::optional<ViewMapping>& view);

  // The stack's layers; refuses notFound for a scene that is not there.
  StreamBase::SharedList<Layer> layers(const StackID& stack) const;

  struct Found {
    StreamBase::SharedList<Layer> layers;
    std::size_t index;
  };
  // The stack's layers and the position of the top-level layer with that identity; refuses
  // notFound when the scene or the layer is missing. Layers inside groups are not found.
  Found find(const StreamBase::LayerID& layer, const StackID& stack) const;

  // Refuses holdingSlideIsFixed for a scene's Holding slide layer and locked for a locked
  // layer: the layers whose place, box and picture edits may not change.
  static void requireChangeable(const Layer& layer);

  // The frame of an edit of one top-level layer: `edit(Layer&)` changes the layer in place and
  // may refuse, then the stack is committed as one undo step with its selection kept.
  template <class Edit>
  void changeLayer(const StreamBase::LayerID& layer, const StackID& stack, Edit edit);
  // The same for a layer that must be changeable, checked before `edit` runs.
  template <class Edit>
  void editLayer(const StreamBase::LayerID& layer, const StackID& stack, Edit edit);

  // The frame of an edit of a scene's own settings: `edit(Scene&)` changes the first scene
  // with that identity and may refuse; notFound when there is none. The scene's settings event
  // is appended only when the scene now differs.
  template <class Edit>
  void changeScene(const StreamBase::SceneID& scene, Edit edit);

  // Refuses idInUse when any of the identities is already used in the setup, or the list holds
  // one twice. Called with every identity an edit brings in, before anything changes.
  void unused(const std::vector<StreamBase::LayerID>& ids) const;

  // Undo (back) or redo of the stack's last step.
  void step(const StackID& stack, bool back);

  void leaveCropModeIfItsLayerChanged(const SceneOperation& operation);

  // The stack's undo history, made empty on first use.
  History& history(const StackID& stack);
  // Drops the stack's selection and history, for a scene that is removed.
  void forget(const StackID& stack);
};

template <class Edit>
void Change::changeLayer(const StreamBase::LayerID& layer, const StackID& stack, Edit edit) {
  Found found = find(layer, stack);
  found.layers.edit([&](std::vector<Layer>& layers) { edit(layers[found.index]); });
  commit(std::move(found.layers), stack, std::nullopt, true);
}

template <class Edit>
void Change::editLayer(const StreamBase::LayerID& layer, const StackID& stack, Edit edit) {
  changeLayer(layer, stack, [&edit](Layer& changed) {
    requireChangeable(changed);
    edit(changed);
  });
}

template <class Edit>
void Change::changeScene(const StreamBase::SceneID& scene, Edit edit) {
  const bool changed = state.setup.scenes.edit([&](std::vector<Scene>& scenes) {
    const auto found = std::find_if(scenes.begin(), scenes.end(),
                                    [&scene](const Scene& one) { return one.id == scene; });
    if (found == scenes.end()) refuse(Refusal::notFound);
    const Scene before = *found;
    edit(*found);
    return !(*found == before);
  });
  if (changed) events.push_back({SceneEvent::SceneSettingsChanged{scene}});
}

}  // namespace SceneCore
