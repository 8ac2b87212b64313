#pragma once

#include <functional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "SceneCore/Scene/Editing/Guide.h"
#include "SceneCore/Scene/Editing/History.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "SceneCore/Scene/Pointer/CropDrag.h"
#include "SceneCore/Scene/Pointer/Handle.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// The pointer gesture in progress on a picture of the canvas, from its press to its release.
struct Gesture {
  // What the gesture does; fixed at the press.
  struct Kind {
    // The layers being moved, each with its rectangle at the press; possibly none.
    struct Move {
      std::unordered_map<StreamBase::LayerID, StreamBase::PixelRect> from;
      bool operator==(const Move&) const = default;
    };
    struct Resize {
      StreamBase::LayerID layer;
      Handle handle;
      StreamBase::PixelRect from;
      bool operator==(const Resize&) const = default;
    };
    // A handle of the layer in crop mode, with the crop geometry at the press.
    struct Crop {
      StreamBase::LayerID layer;
      Handle handle;
      CropDrag drag;
      bool operator==(const Crop&) const = default;
    };
    // A selection rectangle from the press to the pointer; an additive one adds what it
    // catches to the selection instead of replacing it.
    struct Marquee {
      bool additive;
      bool operator==(const Marquee&) const = default;
    };

    std::variant<Move, Resize, Crop, Marquee> value;

    bool operator==(const Kind&) const = default;
  };

  StackID stack;
  // The view size at the press; every later step maps points with it.
  ViewMapping view;
  ViewPoint press;
  Kind kind;
  // From the first accepted drag step on.
  bool dragging = false;
  // Where the latest accepted drag step put the pointer; the press point before the first.
  ViewPoint pointer;
  // The snapping guides of the latest drag step.
  std::vector<Guide> guides;
  // The stack's layers and selection when dragging began: the undo step the gesture records.
  History::Step before;

  bool operator==(const Gesture&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Gesture::Kind> {
  std::size_t operator()(const SceneCore::Gesture::Kind& kind) const noexcept;
};

template <>
struct std::hash<SceneCore::Gesture> {
  std::size_t operator()(const SceneCore::Gesture& gesture) const noexcept;
};
