#pragma once

#include <optional>
#include <vector>

#include "SceneCore/Scene/Editing/SceneState.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Model/Projection.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "SceneCore/Scene/Pointer/CanvasPoint.h"
#include "SceneCore/Scene/Pointer/Handle.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// What the pointer meets on a picture of the canvas. Layers are hit on their boxes in whole
// canvas pixels; the reach lengths are view points, so they feel the same at every view size.

// Where the pointer is: a canvas whose layers are edited, or the live picture, which only
// reports what lies under the pointer.
enum class Surface { editor, liveMonitor };

enum class Cursor {
  resizeDiagonalDown,
  resizeDiagonalUp,
  resizeLeftRight,
  resizeUpDown,
  openHand,
  closedHand,
  arrow,
};

// The cursor that dragging the handle shows.
Cursor cursorOf(Handle handle);

// Whether the point lies on the rectangle grown about its centre to at least the body reach in
// each dimension, edges included, so that a thin layer can still be taken.
bool bodyHolds(const StreamBase::PixelRect& rect, const CanvasPoint& point,
               const Projection& projection);

// The visible, unlocked top-level layers under the point, front first.
std::vector<StreamBase::LayerID> layersHit(const CanvasPoint& point,
                                           const StreamBase::SharedList<Layer>& layers,
                                           const Projection& projection);
// The front one of them.
std::optional<StreamBase::LayerID> layerHit(const CanvasPoint& point,
                                            const StreamBase::SharedList<Layer>& layers,
                                            const Projection& projection);

struct HandleHit {
  StreamBase::LayerID layer;
  Handle handle;
  // The layer's rectangle, not the frame its handles sit on.
  StreamBase::PixelRect rect;

  bool operator==(const HandleHit&) const = default;
};

// The handle under the point of the stack's single selected layer, when that layer is neither
// locked nor the Holding slide layer; hidden layers offer their handles too. The nearest
// handle wins; on equal distances a corner beats a side and otherwise the earlier handle,
// clockwise from the top-left corner, wins.
std::optional<HandleHit> handleHit(const SceneState& state, const CanvasPoint& point,
                                   const StackID& stack, const Projection& projection);

struct PointerAnswer {
  // The front layer under the pointer.
  std::optional<StreamBase::LayerID> hover;
  Cursor cursor;

  bool operator==(const PointerAnswer&) const = default;
};

// What a canvas view shows for the pointer at `point`: the layer under it and the cursor.
// Never fails; a scene that is not there answers no layer and the arrow.
PointerAnswer pointer(const SceneState& state, const ViewPoint& point, const StackID& stack,
                      const ViewMapping& view, Surface surface);

}  // namespace SceneCore
