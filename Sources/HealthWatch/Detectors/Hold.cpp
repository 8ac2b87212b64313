/*
 * Keeps a start time for each direction; an observation clears the opposite one, and until a wait
 * is over the last verdict stands.
 */
#include "HealthWatch/Detectors/Hold.h"

namespace HealthWatch {

bool Hold::update(bool condition, double now) {
  if (condition) {
    clearSince_.reset();
    if (!since_) since_ = now;
    if (now - *since_ >= on_) isOn_ = true;
  } else {
    since_.reset();
    if (!clearSince_) clearSince_ = now;
    if (now - *clearSince_ >= off_) isOn_ = false;
  }
  return isOn_;
}

}  // namespace HealthWatch
