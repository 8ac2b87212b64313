#include "SceneCore/Scene/CropModeEdits.h"

namespace SceneCore {

// Not built yet: refused, so it is never taken as done.
void cropMode(Change&, const std::optional<StreamBase::LayerID>&, const StackID&,
              const StreamBase::PixelSize&) {
  refuse(Refusal::notAvailable);
}

}  // namespace SceneCore
