/*
 * Turns a lag into a rate correction: a first error of 0.01 gives 0.004004.
 */
#include "SoundKit/Chain/ClockServo.h"

#include <algorithm>

namespace SoundKit {

double ClockServo::step(double error) {
  // The integral is clamped by itself, so a long error cannot wind it up.
  integral = std::clamp(integral + error * 0.04 * 0.01, -limit, limit);
  return std::clamp(error * 0.4 + integral, -limit, limit);
}

}  // namespace SoundKit
