#pragma once

#include <set>

#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/SourceID.h"

namespace SceneCore {

// A copy of the layer with the pictures of those sources hidden: a picture layer of one of
// them is made invisible, a group has its children passed through the same (its own flags
// stay), any other layer is returned as it is.
Layer hiding(const Layer& layer, const std::set<StreamBase::SourceID>& sources);

}  // namespace SceneCore
