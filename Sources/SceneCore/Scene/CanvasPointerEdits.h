#pragma once

#include <optional>

#include "SceneCore/Scene/Change.h"
#include "SceneCore/Scene/Modifiers.h"
#include "SceneCore/Scene/ViewMapping.h"
#include "SceneCore/Scene/ViewPoint.h"

namespace SceneCore {

// Mouse editing of a stack's layers on a picture of the canvas: a press, any number of drags
// and a release make one gesture. `view` is the size of the view the press happened in.

void press(Change& change, const ViewPoint& point, Modifiers modifiers, const StackID& stack,
           const std::optional<ViewMapping>& view);
void drag(Change& change, const ViewPoint& to, Modifiers modifiers);
void release(Change& change);

}  // namespace SceneCore
