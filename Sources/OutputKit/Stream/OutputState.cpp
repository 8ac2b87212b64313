/*
 * Counts starting, running and reconnecting as active, the other cases not.
 */
#include "OutputKit/Stream/OutputState.h"

namespace OutputKit {

bool OutputState::isActive() const {
  return case_ == Case::starting || case_ == Case::running || case_ == Case::reconnecting;
}

}  // namespace OutputKit
