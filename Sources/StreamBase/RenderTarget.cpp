/*
 * Hashes the case with the optional scene, the same fields equality compares.
 */
#include "StreamBase/RenderTarget.h"

#include "Platform/Base/ContainerHash.h"

std::size_t std::hash<StreamBase::RenderTarget>::operator()(
    const StreamBase::RenderTarget& target) const noexcept {
  return Platform::hashFields(target.kind(), Platform::hashOptional(target.sceneID()));
}
