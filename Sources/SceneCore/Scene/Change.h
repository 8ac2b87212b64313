#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "SceneCore/Scene/SceneState.h"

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
  void commit(SharedList<Layer> layers, const StackID& stack,
              const std::optional<Selection>& selection, bool undoable);
  // Sets the stack's selection; appends selectionChanged when it differs. A crop mode of the
  // stack ends unless its layer alone stays selected.
  void select(const Selection& selection, const StackID& stack);
  // Appends the event that tells how the stack's layers went from `before` to `after`; nothing
  // when they are equal.
  void announce(const StackID& stack, const SharedList<Layer>& before,
                const SharedList<Layer>& after);

  // Applies one operation: the gesture's hold-back, the operation's handler, then the end of a
  // crop mode whose layer went away or was locked.
  void apply(const SceneOperation& operation, const std::optional<ViewMapping>& view);

  // The stack's layers; refuses notFound for a scene that is not there.
  SharedList<Layer> layers(const StackID& stack) const;

  struct Found {
    SharedList<Layer> layers;
    std::size_t index;
  };
  // The stack's layers and the position of the top-level layer with that identity; refuses
  // notFound when the scene or the layer is missing. Layers inside groups are not found.
  Found find(const StreamBase::LayerID& layer, const StackID& stack) const;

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

}  // namespace SceneCore
