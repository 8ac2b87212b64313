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
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The pointer gesture in progress on a picture of the canvas, from its press to its release.
struct Gesture {
  // What the gesture does; fixed at the press.
  struct Kind {
    // The layers being moved, each with its rectangle at the press; possibly none.
    struct Move {
      std::unordered_map<StreamBase::LayerID, StreamBase::PixelRect> from;
      bool operator==(const Move&) const = default;
      static constexpr auto description() {
        using StreamBase::field;
        return StreamBase::describe(field("from", &Move::from));
      }
    };
    struct Resize {
      StreamBase::LayerID layer;
      Handle handle;
      StreamBase::PixelRect from;
      bool operator==(const Resize&) const = default;
      static constexpr auto description() {
        using StreamBase::field;
        return StreamBase::describe(field("layer", &Resize::layer),
                                    field("handle", &Resize::handle), field("from", &Resize::from));
      }
    };
    // A handle of the layer in crop mode, with the crop geometry at the press.
    struct Crop {
      StreamBase::LayerID layer;
      Handle handle;
      CropDrag drag;
      bool operator==(const Crop&) const = default;
      static constexpr auto description() {
        using StreamBase::field;
        return StreamBase::describe(field("layer", &Crop::layer), field("handle", &Crop::handle),
                                    field("drag", &Crop::drag));
      }
    };
    // A selection rectangle from the press to the pointer; an additive one adds what it
    // catches to the selection instead of replacing it.
    struct Marquee {
      bool additive;
      bool operator==(const Marquee&) const = default;
      static constexpr auto description() {
        using StreamBase::field;
        return StreamBase::describe(field("additive", &Marquee::additive));
      }
    };

    std::variant<Move, Resize, Crop, Marquee> value;

    bool operator==(const Kind&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("value", &Kind::value));
    }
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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("stack", &Gesture::stack), field("view", &Gesture::view),
        field("press", &Gesture::press), field("kind", &Gesture::kind),
        field("dragging", &Gesture::dragging), field("pointer", &Gesture::pointer),
        field("guides", &Gesture::guides), field("before", &Gesture::before));
  }
};

}  // namespace SceneCore
