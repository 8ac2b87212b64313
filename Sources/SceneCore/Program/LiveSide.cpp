#include "SceneCore/Program/LiveSide.h"

#include <algorithm>

namespace SceneCore {

bool LiveSide::showsHoldingSlide() const {
  if (holding) return true;
  const SharedList<Layer>& layers = composition.layers;
  return std::any_of(layers.begin(), layers.end(),
                     [](const Layer& layer) { return layer.visible && layer.isHoldingSlide(); });
}

}  // namespace SceneCore
