#pragma once

#include <unordered_set>

#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/LayerID.h"

namespace SceneCore {

// The layers whose pictures are drawn from a list (a picture, slideshow or image layer each,
// groups searched in their place). A stack shows at most four pictures; when a list still
// holds more, the three front-most and the back-most one are drawn and those between are not.
// Hidden layers, and everything inside a hidden group, are not counted.
std::unordered_set<StreamBase::LayerID> drawnPictures(const StreamBase::SharedList<Layer>& layers);

}  // namespace SceneCore
