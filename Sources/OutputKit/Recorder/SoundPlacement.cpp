/*
 * Compares a block's time with the end of the queued sound and gives the frames to trim, a late
 * mark or the silence to add, which `silenceBuffers` then splits into pieces.
 */
#include "OutputKit/Recorder/SoundPlacement.h"

#include <algorithm>
#include <cmath>

namespace OutputKit {

SoundPlacement SoundPlacement::of(const Platform::MediaTime& start, std::int64_t queuedFrames,
                                  const Platform::MediaTime& at, std::int64_t frames) {
  SoundPlacement placement;
  double begins = at.seconds(start);  // seconds after the part's start
  if (begins < 0) {
    placement.trimmedFrames = std::min<std::int64_t>(frames, std::llround(-begins * sampleRate));
    begins = 0;
  }
  if (placement.trimmedFrames == frames) return placement;
  // With 48,000 frames queued and a block at 1.5 s, the gap is 0.5 s, which gives 24,000 frames of
  // silence.
  const double gap = begins - static_cast<double>(queuedFrames) / sampleRate;
  if (gap < -tolerance) {
    placement.late = true;
  } else if (gap > tolerance) {
    placement.silenceFrames = std::llround(gap * sampleRate);
  }
  return placement;
}

std::vector<std::int64_t> SoundPlacement::silenceBuffers() const {
  std::vector<std::int64_t> buffers;
  for (std::int64_t left = silenceFrames; left > 0; left -= longestSilence) {
    buffers.push_back(std::min(left, longestSilence));
  }
  return buffers;
}

}  // namespace OutputKit
