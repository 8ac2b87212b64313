#pragma once

#include <functional>
#include <optional>
#include <unordered_set>
#include <variant>
#include <vector>

#include "SceneCore/Scene/Editing/Guide.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A notice of what one edit changed, for the views and for the program.
struct SceneEvent {
  // A scene's layer list changed: `layers` holds the layers added, removed or changed in any
  // field; `orderChanged` whether the layers present before and after stand in another order.
  struct SceneChanged {
    StreamBase::SceneID scene;
    std::unordered_set<StreamBase::LayerID> layers;
    bool orderChanged;
    bool operator==(const SceneChanged&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &SceneChanged::scene),
                                  field("layers", &SceneChanged::layers),
                                  field("orderChanged", &SceneChanged::orderChanged));
    }
  };
  // A scene's settings other than its layers changed.
  struct SceneSettingsChanged {
    StreamBase::SceneID scene;
    bool operator==(const SceneSettingsChanged&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &SceneSettingsChanged::scene));
    }
  };
  // As SceneChanged, for the Holding slide.
  struct HoldingSlideChanged {
    std::unordered_set<StreamBase::LayerID> layers;
    bool orderChanged;
    bool operator==(const HoldingSlideChanged&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layers", &HoldingSlideChanged::layers),
                                  field("orderChanged", &HoldingSlideChanged::orderChanged));
    }
  };
  struct SelectionChanged {
    StackID stack;
    std::vector<StreamBase::LayerID> ids;
    std::optional<StreamBase::LayerID> primary;
    bool operator==(const SelectionChanged&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("stack", &SelectionChanged::stack),
                                  field("ids", &SelectionChanged::ids),
                                  field("primary", &SelectionChanged::primary));
    }
  };
  // The guides to show for the gesture in progress; none hides them.
  struct Guides {
    std::vector<Guide> guides;
    bool operator==(const Guides&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("guides", &Guides::guides));
    }
  };
  struct UndoAvailability {
    StackID stack;
    bool canUndo;
    bool canRedo;
    bool operator==(const UndoAvailability&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("stack", &UndoAvailability::stack),
                                  field("canUndo", &UndoAvailability::canUndo),
                                  field("canRedo", &UndoAvailability::canRedo));
    }
  };
  struct CanvasChanged {
    StreamBase::CanvasSize size;
    bool operator==(const CanvasChanged&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("size", &CanvasChanged::size));
    }
  };
  // A scene was added, removed or moved.
  struct SceneListChanged {
    bool operator==(const SceneListChanged&) const = default;
    static constexpr auto description() { return StreamBase::describe(); }
  };

  std::variant<SceneChanged, SceneSettingsChanged, HoldingSlideChanged, SelectionChanged, Guides,
               UndoAvailability, CanvasChanged, SceneListChanged>
      value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const SceneEvent&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &SceneEvent::value));
  }
};

}  // namespace SceneCore
