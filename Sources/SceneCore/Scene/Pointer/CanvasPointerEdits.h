#pragma once

#include <optional>
#include <vector>

#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Pointer/Modifiers.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// Mouse editing of a stack's layers on a picture of the canvas: a press, any number of drags
// and a release make one gesture. `view` is the size of the view the press happened in.

void press(Change& change, const ViewPoint& point, Modifiers modifiers, const StackID& stack,
           const std::optional<ViewMapping>& view);
void drag(Change& change, const ViewPoint& to, Modifiers modifiers);
void release(Change& change);

// Abandons the gesture in progress: a drag that never got its release is put back to the
// layers it began with, without an undo step. Nothing happens without a gesture.
void dropHeldGesture(Change& change);

// The smallest rectangle that holds all the rectangles; absent for none.
std::optional<StreamBase::PixelRect> unionOf(const std::vector<StreamBase::PixelRect>& rects);

}  // namespace SceneCore
