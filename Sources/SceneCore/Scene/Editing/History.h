#pragma once

#include <cstddef>
#include <functional>

#include "Platform/Base/Hash.h"
#include "SceneCore/Scene/Editing/Selection.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

// The undo history of one layer stack. Undo and redo move single steps between the two
// lists; recording a new edit trims the undo list to `limit` and forgets what could be redone,
// so the two lists together never hold more than `limit` steps.
struct History {
  // The whole layer list of the stack and its selection as they were before an edit.
  struct Step {
    StreamBase::SharedList<Layer> layers;
    Selection selection;

    bool operator==(const Step&) const = default;
  };

  static constexpr std::size_t limit = 100;

  // Oldest first, newest last.
  StreamBase::SharedList<Step> undo;
  // The step undone most recently last.
  StreamBase::SharedList<Step> redo;

  // Adds the step of a new edit, drops the oldest steps beyond the limit and empties redo.
  void record(Step step);

  bool operator==(const History&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::History::Step> {
  std::size_t operator()(const SceneCore::History::Step& step) const noexcept {
    return Platform::hashFields(step.layers, step.selection);
  }
};

template <>
struct std::hash<SceneCore::History> {
  std::size_t operator()(const SceneCore::History& history) const noexcept {
    return Platform::hashFields(history.undo, history.redo);
  }
};
