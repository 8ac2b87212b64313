#include "SceneCore/Scene/HoldingSlideEdits.h"

namespace SceneCore {

// Not built yet: each edit is refused, so none is ever taken as done.

void addToHoldingSlide(Change&, const LayerContent&, const StreamBase::LayerID&) {
  refuse(Refusal::notAvailable);
}

void setHoldingContent(Change&, const LayerContent&, const StreamBase::LayerID&) {
  refuse(Refusal::notAvailable);
}

void resetHoldingSlide(Change&) { refuse(Refusal::notAvailable); }

}  // namespace SceneCore
