#include "StreamBase/InputTraits.h"

#include "Platform/Base/Hash.h"

namespace {

// An absent field contributes 0, a present one 1 followed by its value.
template <class T>
std::size_t hashOptional(std::size_t seed, const std::optional<T>& value) {
  if (!value) return Platform::hashCombine(seed, Platform::hashOf(0));
  return Platform::hashCombine(Platform::hashCombine(seed, Platform::hashOf(1)),
                               Platform::hashOf(*value));
}

}  // namespace

std::size_t std::hash<StreamBase::InputTraits>::operator()(
    const StreamBase::InputTraits& traits) const noexcept {
  std::size_t seed = Platform::hashFields(traits.video, traits.audio, traits.alpha, traits.playable,
                                          traits.pageable, traits.browsable);
  seed = hashOptional(seed, traits.needsPermission);
  // std::hash<double> gives 0 and -0 one hash, as their equality asks.
  seed = hashOptional(seed, traits.maxFrameInterval);
  return Platform::hashCombine(seed, Platform::hashOf(traits.producesOnMain));
}
