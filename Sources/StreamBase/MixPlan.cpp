#include "StreamBase/MixPlan.h"

#include "Platform/Base/ContainerHash.h"

namespace StreamBase {

const MixPlan MixPlan::silence{};

}  // namespace StreamBase

// Equal maps may hold their entries in any order, so each entry is hashed on its own and the
// entry hashes are combined by exclusive or, which does not depend on the order.
std::size_t std::hash<StreamBase::MixPlan>::operator()(
    const StreamBase::MixPlan& plan) const noexcept {
  std::size_t gains = 0;
  for (const auto& [key, gain] : plan.gains) {
    gains ^= Platform::hashFields(key.id, key.revision, gain);
  }
  return Platform::hashCombine(gains, Platform::hashOptional(plan.ramp));
}
