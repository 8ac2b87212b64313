/*
 * Drops a health report equal to the last one remembered.
 */
#include "InputKit/Contract/HealthSaid.h"

namespace InputKit {

void HealthSaid::tell(const StreamBase::InputHealth& health, StreamBase::InputSink* sink,
                      const StreamBase::InputKey& key) {
  // Returning before `note` keeps this health unsaid, so a later sink still gets it.
  if (sink == nullptr) return;
  if (note(health)) sink->health(health, key);
}

bool HealthSaid::note(const StreamBase::InputHealth& health) {
  if (last == health) return false;
  last = health;
  return true;
}

}  // namespace InputKit
