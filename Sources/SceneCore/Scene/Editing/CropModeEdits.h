#pragma once

#include <optional>

#include "SceneCore/Scene/Editing/Change.h"
#include "StreamBase/PixelSize.h"

namespace SceneCore {

// Enters crop mode for the layer, whose whole source has that size, or leaves it when no
// layer is given.
void cropMode(Change& change, const std::optional<StreamBase::LayerID>& layer, const StackID& stack,
              const StreamBase::PixelSize& source);

}  // namespace SceneCore
