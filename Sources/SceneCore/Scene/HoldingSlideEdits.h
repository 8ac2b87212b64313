#pragma once

#include "SceneCore/Scene/Change.h"

namespace SceneCore {

// The edits of the Holding slide's own layers: words, images and slideshows.

void addToHoldingSlide(Change& change, const LayerContent& content, const StreamBase::LayerID& id);
void setHoldingContent(Change& change, const LayerContent& content,
                       const StreamBase::LayerID& layer);
void resetHoldingSlide(Change& change);

}  // namespace SceneCore
