#pragma once

#include <cstddef>
#include <functional>

#include "SceneCore/Scene/Editing/Selection.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/Values/Describe.h"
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
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layers", &Step::layers),
                                  field("selection", &Step::selection));
    }
  };

  static constexpr std::size_t limit = 100;

  // Oldest first, newest last.
  StreamBase::SharedList<Step> undo;
  // The step undone most recently last.
  StreamBase::SharedList<Step> redo;

  // Adds the step of a new edit, drops the oldest steps beyond the limit and empties redo.
  void record(Step step);

  bool operator==(const History&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("undo", &History::undo), field("redo", &History::redo));
  }
};

}  // namespace SceneCore
