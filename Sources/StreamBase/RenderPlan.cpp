#include "StreamBase/RenderPlan.h"

namespace StreamBase {

const std::vector<Draw>& RenderPlan::shown(const std::vector<Draw>& draws,
                                           const std::vector<Draw>& fallback,
                                           const std::unordered_set<InputKey>& gone) {
  bool drawsAnInput = false;
  for (const Draw& draw : draws) {
    const InputKey* input = draw.source.input();
    if (input == nullptr) continue;
    if (!gone.contains(*input)) return draws;
    drawsAnInput = true;
  }
  return drawsAnInput ? fallback : draws;
}

}  // namespace StreamBase
