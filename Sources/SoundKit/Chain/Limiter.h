#pragma once

namespace SoundKit {

// Keeps the program under about -1.5 dBFS: an instant attack to the ceiling and a release
// back toward unity with a 0.3 s time constant.
struct Limiter {
  static constexpr float ceiling = 0.841f;
  // About 1/14400 a frame.
  static constexpr float release = 6.944444e-5f;

  double gain = 1;

  // Works in place on interleaved stereo frames; `peak` is their largest absolute sample.
  void process(float* frames, int count, float peak);
};

}  // namespace SoundKit
