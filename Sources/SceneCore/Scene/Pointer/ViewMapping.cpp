/*
 * Builds the projection here because ViewMapping.h only forward-declares Projection, which a
 * by-value return needs complete.
 */
#include "SceneCore/Scene/Pointer/ViewMapping.h"

#include "SceneCore/Scene/Model/Projection.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

Projection ViewMapping::projection(const StreamBase::CanvasSize& canvas) const {
  return Projection(*this, canvas);
}

}  // namespace SceneCore
