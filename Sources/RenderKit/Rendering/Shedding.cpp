/*
 * Turns late and on-time live ticks into a load from 0 to 2, which the heat can only raise.
 */
#include "RenderKit/Rendering/Shedding.h"

#include <algorithm>

namespace RenderKit {

void Shedding::step(std::int64_t frame, bool late) {
  if (late) {
    if (!lastLate || frame - *lastLate > lateSpan) {
      load = std::max(load, 1);
    } else {
      load = std::min(load + 1, 2);
    }
    lastLate = frame;
    return;
  }
  if (!lastLate || frame - *lastLate < calmSpan) return;
  load = std::max(load - 1, 0);
  if (load == 0) {
    lastLate.reset();
  } else {
    // Restarts the calm count, so going from 2 to 0 takes 300 frames twice.
    lastLate = frame;
  }
}

int Shedding::level() const {
  int floor = 0;
  if (heat == Platform::ThermalState::serious) floor = 1;
  if (heat == Platform::ThermalState::critical) floor = 2;
  return std::max(load, floor);
}

}  // namespace RenderKit
