/*
 * Either output alone puts the program on air; an absent one counts as off.
 */
#include "HealthWatch/Readings/Readings.h"

namespace HealthWatch {

bool Readings::onAir() const {
  return (recorder && recorder->phase == OutputKit::Recorder::Phase::recording) ||
         (stream && stream->live);
}

}  // namespace HealthWatch
