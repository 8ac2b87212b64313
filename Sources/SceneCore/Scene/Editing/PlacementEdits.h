#pragma once

#include <array>
#include <optional>

#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Editing/Layout.h"
#include "SceneCore/Scene/Editing/Spot.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/Fit.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// The edits of how one layer shows its source and where layers sit, without the pointer.
// Each is one undo step of its stack and leaves the selection alone.

// Insets in percent: left, top, right, bottom.
void crop(Change& change, const std::array<double, 4>& percent, const StreamBase::LayerID& layer,
          const StackID& stack);
void showPart(Change& change, const std::optional<StreamBase::Crop>& part,
              const StreamBase::LayerID& layer, const StackID& stack);
void setFit(Change& change, StreamBase::Fit fit, const StreamBase::LayerID& layer,
            const StackID& stack);
void setSeeThroughBlack(Change& change, bool on, const StreamBase::LayerID& layer,
                        const StackID& stack);
void place(Change& change, Spot spot, const StreamBase::LayerID& layer, const StackID& stack);
// Back to the layer's default place.
void reset(Change& change, const StreamBase::LayerID& layer, const StackID& stack);
void arrange(Change& change, Layout layout, const StackID& stack);

// The rectangle a box of the given pixel rectangle gets at the spot, always inside the canvas.
StreamBase::PixelRect spot(Spot spot, const StreamBase::PixelRect& box,
                           const StreamBase::CanvasSize& canvas);
// The grid spot a rectangle occupies, for marking it in the spot picker; none for the whole
// canvas and for a rectangle at no grid spot.
std::optional<Spot> spotOf(const StreamBase::PixelRect& box, const StreamBase::CanvasSize& canvas);

}  // namespace SceneCore
