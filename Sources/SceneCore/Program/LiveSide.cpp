/*
 * Tells whether a side shows its Holding slide, by hold or by layer.
 */
#include "SceneCore/Program/LiveSide.h"

namespace SceneCore {

bool LiveSide::showsHoldingSlide() const { return holding || composition.showsHoldingSlideLayer(); }

}  // namespace SceneCore
