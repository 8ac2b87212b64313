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
  };
  // A scene's settings other than its layers changed.
  struct SceneSettingsChanged {
    StreamBase::SceneID scene;
    bool operator==(const SceneSettingsChanged&) const = default;
  };
  // As SceneChanged, for the Holding slide.
  struct HoldingSlideChanged {
    std::unordered_set<StreamBase::LayerID> layers;
    bool orderChanged;
    bool operator==(const HoldingSlideChanged&) const = default;
  };
  struct SelectionChanged {
    StackID stack;
    std::vector<StreamBase::LayerID> ids;
    std::optional<StreamBase::LayerID> primary;
    bool operator==(const SelectionChanged&) const = default;
  };
  // The guides to show for the gesture in progress; none hides them.
  struct Guides {
    std::vector<Guide> guides;
    bool operator==(const Guides&) const = default;
  };
  struct UndoAvailability {
    StackID stack;
    bool canUndo;
    bool canRedo;
    bool operator==(const UndoAvailability&) const = default;
  };
  struct CanvasChanged {
    StreamBase::CanvasSize size;
    bool operator==(const CanvasChanged&) const = default;
  };
  // A scene was added, removed or moved.
  struct SceneListChanged {
    bool operator==(const SceneListChanged&) const = default;
  };

  std::variant<SceneChanged, SceneSettingsChanged, HoldingSlideChanged, SelectionChanged, Guides,
               UndoAvailability, CanvasChanged, SceneListChanged>
      value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const SceneEvent&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::SceneEvent> {
  std::size_t operator()(const SceneCore::SceneEvent& event) const noexcept;
};
