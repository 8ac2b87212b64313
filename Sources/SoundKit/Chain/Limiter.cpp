/*
 * Scales each frame so that its louder channel stays at the ceiling or below, with a gain that
 * carries over between blocks.
 */
#include "SoundKit/Chain/Limiter.h"

#include <algorithm>
#include <cmath>

namespace SoundKit {

void Limiter::process(float* frames, int count, float peak) {
  // A gain still below 1 must go on releasing, even through quiet blocks.
  if (gain == 1 && peak <= ceiling) return;
  for (int i = 0; i < count; ++i) {
    float* frame = frames + 2 * i;
    // The added 1e-6 brings the gain to exactly 1, which the early return tests for; the
    // exponential part alone only nears it.
    const double next = std::min(gain + (1 - gain) * release + 1e-6, 1.0);
    const double largest = std::max(std::abs(frame[0]), std::abs(frame[1]));
    gain = next * largest > ceiling ? ceiling / largest : next;
    frame[0] = static_cast<float>(frame[0] * gain);
    frame[1] = static_cast<float>(frame[1] * gain);
  }
}

}  // namespace SoundKit
