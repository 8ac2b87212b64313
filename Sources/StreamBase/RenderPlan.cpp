/*
 * Adapts a set of gone inputs to the predicate form of `shown`, which makes the choice.
 */
#include "StreamBase/RenderPlan.h"

namespace StreamBase {

const std::vector<Draw>& RenderPlan::shown(const std::vector<Draw>& draws,
                                           const std::vector<Draw>& fallback,
                                           const std::unordered_set<InputKey>& gone) {
  // The result refers to `draws` or `fallback`, so it lives only as long as they do.
  return shown(draws, fallback, [&gone](const InputKey& input) { return gone.contains(input); });
}

}  // namespace StreamBase
