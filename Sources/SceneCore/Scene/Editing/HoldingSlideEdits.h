#pragma once

#include "SceneCore/Scene/Editing/Change.h"

namespace SceneCore {

// The edits of the Holding slide's own layers: words, images and slideshows.

void addToHoldingSlide(Change& change, const LayerContent& content, const StreamBase::LayerID& id);
void setHoldingContent(Change& change, const LayerContent& content,
                       const StreamBase::LayerID& layer);
void resetHoldingSlide(Change& change);

// Whether the content may stand in the Holding slide: words, an image or a slideshow that
// keeps its rules.
bool holds(const LayerContent& content);

}  // namespace SceneCore
