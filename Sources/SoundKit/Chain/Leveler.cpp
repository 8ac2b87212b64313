/*
 * Compresses a source frame by frame: the smoothed level sets a target reduction, the reduction
 * glides toward it, and the make-up gain is added before both channels are scaled. The state
 * carries over between calls, so a source's blocks must come in order.
 */
#include "SoundKit/Chain/Leveler.h"

#include "SoundKit/Chain/Decibels.h"

namespace SoundKit {

const float Leveler::windowCoefficient = Decibels::onePoleCoefficient(0.010);
const float Leveler::attackCoefficient = Decibels::onePoleCoefficient(0.010);
const float Leveler::releaseCoefficient = Decibels::onePoleCoefficient(0.150);

namespace {

// The level below which the reduction stays as it is, as a mean square.
const double adjustsFrom = LevelDetector::power(-45);

}  // namespace

void Leveler::process(float* frames, int count) {
  for (int i = 0; i < count; ++i) {
    float* frame = frames + 2 * i;
    detector.update(frame[0], frame[1], windowCoefficient);
    // Below this level the hold count stands still as well as the reduction.
    if (detector.meanSquare >= adjustsFrom) {
      const double target = targetReduction(detector.levelDB());
      // Reductions are negative, so a target at or below the present one calls for more or equal
      // reduction and renews the hold. A level of -12 dB gives a target of -8.
      if (target <= reductionDB) {
        reductionDB = target + (reductionDB - target) * attackCoefficient;
        holdLeft = holdFrames;
      } else if (holdLeft >= 1) {
        holdLeft -= 1;
      } else {
        reductionDB = target + (reductionDB - target) * releaseCoefficient;
      }
    }
    const double gain = reductionDB + makeUpDB;
    if (gain != 0) {
      const double scale = factor.of(gain);
      frame[0] = static_cast<float>(frame[0] * scale);
      frame[1] = static_cast<float>(frame[1] * scale);
    }
  }
}

}  // namespace SoundKit
