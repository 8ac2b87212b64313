#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include "SceneCore/Scene/Editing/CropMode.h"
#include "SceneCore/Scene/Editing/History.h"
#include "SceneCore/Scene/Editing/Outcome.h"
#include "SceneCore/Scene/Editing/SceneEvent.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Editing/Selection.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "SceneCore/Scene/Pointer/Gesture.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

struct Change;
struct SceneState;

using SceneOutcome = Outcome<SceneState, SceneEvent>;

// Everything the scene editor keeps: the show, the picture size, the selection and undo
// history of every layer stack, the pointer gesture in progress and the crop mode. Changed only
// by `perform`; every edit works on a copy.
struct SceneState {
  SceneSetup setup;
  StreamBase::CanvasSize canvas;
  // A stack without an entry has an empty selection.
  std::unordered_map<StackID, Selection> selections;
  std::optional<Gesture> gesture;
  std::optional<CropMode> cropping;

  SceneState(SceneSetup setup, StreamBase::CanvasSize canvas);

  Selection selection(const StackID& stack) const;
  // The first top-level layer with that identity in that stack; absent when the scene or the
  // layer is missing.
  std::optional<Layer> layer(const StreamBase::LayerID& id, const StackID& stack) const;
  bool canUndo(const StackID& stack) const;
  bool canRedo(const StackID& stack) const;

  // Applies one operation to a copy of this state. `view` is the size of the view that shows
  // the canvas, which a press needs.
  SceneOutcome perform(const SceneOperation& operation,
                       const std::optional<ViewMapping>& view = std::nullopt) const;

  bool operator==(const SceneState&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("setup", &SceneState::setup), field("canvas", &SceneState::canvas),
        field("selections", &SceneState::selections), field("gesture", &SceneState::gesture),
        field("cropping", &SceneState::cropping), field("histories", &SceneState::histories_));
  }

 private:
  friend struct Change;

  // The undo history of each stack, kept for the editor alone: callers ask canUndo and canRedo.
  std::unordered_map<StackID, History> histories_;
};

}  // namespace SceneCore
