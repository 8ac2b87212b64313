#pragma once

#include <cmath>

namespace SoundKit::Decibels {

// ln(10) / 20: exp(dB x this) is 10^(dB / 20).
inline constexpr double factorPerDecibel = 0.115129255;

inline double factor(double decibels) { return std::exp(decibels * factorPerDecibel); }

// The per-frame factor of a one-pole smoother with time constant `seconds` at 48 kHz.
inline float onePoleCoefficient(double seconds) {
  return static_cast<float>(std::exp(-1.0 / (seconds * 48000)));
}

// The factor of the last gain asked for, worked out again only when the gain changes: most
// frames of a steady source share their gain.
class Factor {
 public:
  double of(double decibels) {
    if (decibels != decibels_) {
      decibels_ = decibels;
      factor_ = factor(decibels);
    }
    return factor_;
  }

 private:
  double decibels_ = 0;
  double factor_ = 1;
};

}  // namespace SoundKit::Decibels
