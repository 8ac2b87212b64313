/*
 * Steers a gain in decibels from the smoothed level of each frame: an open gate aims at 0, a
 * closed one at the floor, and the gain glides toward that aim before it scales both channels.
 * Detector, hold and gain carry over between calls, so a source's blocks must come in order.
 */
#include "SoundKit/Chain/NoiseGate.h"

#include <cmath>

#include "SoundKit/Chain/Decibels.h"

namespace SoundKit {

const float NoiseGate::windowCoefficient = Decibels::onePoleCoefficient(0.005);
const float NoiseGate::attackCoefficient = Decibels::onePoleCoefficient(0.005);
const float NoiseGate::releaseCoefficient = Decibels::onePoleCoefficient(0.250);

namespace {

// The opening and closing levels as mean squares.
const double opensAt = LevelDetector::power(-50);
const double closesBelow = LevelDetector::power(-54);

}  // namespace

void NoiseGate::process(float* frames, int count) {
  for (int i = 0; i < count; ++i) {
    float* frame = frames + 2 * i;
    detector.update(frame[0], frame[1], windowCoefficient);
    const double power = detector.meanSquare;
    double target = 0;
    // Between the two levels the gate keeps its state: at -52 dB an open gate stays open and
    // renews its hold, while a closed one stays closed.
    if (power >= opensAt || (power >= closesBelow && isOpen)) {
      isOpen = true;
      holdLeft = holdFrames;
    } else if (holdLeft <= 0) {
      isOpen = false;
      target = floorDB;
    } else {
      holdLeft -= 1;
      target = isOpen ? 0 : floorDB;
    }
    if (gainDB != target) {
      const double coefficient = target > gainDB ? attackCoefficient : releaseCoefficient;
      gainDB = target + (gainDB - target) * coefficient;
      // The glide only nears its target, so it is snapped there; at exactly 0 dB the scaling below
      // is skipped.
      if (std::abs(gainDB - target) < 0.001) gainDB = target;
    }
    if (gainDB != 0) {
      const double gain = factor.of(gainDB);
      frame[0] = static_cast<float>(frame[0] * gain);
      frame[1] = static_cast<float>(frame[1] * gain);
    }
  }
}

}  // namespace SoundKit
