#pragma once

namespace SoundKit {

// Follows a drifting clock: a proportional-integral law whose integral estimates the followed
// clock's relative rate error. Neither the integral nor a correction ever leaves +-0.5 %.
struct ClockServo {
  static constexpr double limit = 0.005;

  double integral = 0;

  // Takes how far the follower is behind (seconds, positive when behind) and gives the relative
  // correction of its step.
  double step(double error);
};

}  // namespace SoundKit
