/*
 * Works out a source's gain frame by frame, letting a waiting move take over from the current one
 * in the middle of a block.
 */
#include "SoundKit/Chain/Fader.h"

#include <cmath>

namespace SoundKit {

namespace {

constexpr float halfPi = 3.1415925f / 2;

}  // namespace

std::optional<float> Fader::gains(std::int64_t first, float* gains) {
  if (!moving && (!waiting || waiting->start >= first + blockFrames)) return gain;
  for (int i = 0; i < blockFrames; ++i) {
    const std::int64_t t = first + i;
    std::int64_t h = 0;
    if (waiting && t >= waiting->start) {
      // The move starts at t, not at its queued start, so one queued late still runs its whole
      // curve from the current gain.
      moving = Move{gain, waiting->to, t, waiting->length};
      waiting.reset();
    } else if (!moving) {
      gains[i] = gain;
      continue;
    } else {
      h = t - moving->start;
    }
    // With length 4, h of 0 to 2 lies on the curve and h of 3 lands exactly on the target; a
    // length of 1 or less lands at once.
    if (h + 1 < moving->length && moving->from != moving->to) {
      const float theta = static_cast<float>(h + 1) / static_cast<float>(moving->length) * halfPi;
      const float c = std::cos(theta);
      const float s = std::sin(theta);
      gain = std::sqrt(moving->from * moving->from * c * c + moving->to * moving->to * s * s);
    } else {
      gain = moving->to;
      moving.reset();
    }
    gains[i] = gain;
  }
  return std::nullopt;
}

}  // namespace SoundKit
