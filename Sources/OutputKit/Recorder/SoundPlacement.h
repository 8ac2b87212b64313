#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Time/MediaTime.h"

namespace OutputKit {

// Where a block of sound goes on a part's sound track, which is continuous: every sample
// frame's place is the part's start plus the frames queued before it. A block that begins
// before the start loses its frames before the start; one that begins more than `tolerance`
// before the end of the queued sound is late and dropped; one that begins more than
// `tolerance` after it is preceded by silence for the gap; anything between is written straight
// after the queued sound.
struct SoundPlacement {
  static constexpr int sampleRate = 48'000;
  static constexpr double tolerance = 0.005;
  // The longest buffer of silence queued at once: one second.
  static constexpr std::int64_t longestSilence = 48'000;

  std::int64_t trimmedFrames = 0;  // dropped from the block's front
  bool late = false;
  std::int64_t silenceFrames = 0;  // queued before the block

  bool operator==(const SoundPlacement&) const = default;

  // For a block of `frames` sample frames whose first frame is at `at`, after `queuedFrames`
  // frames of the part that begins at `start`. Counts round half away from zero.
  static SoundPlacement of(const Platform::MediaTime& start, std::int64_t queuedFrames,
                           const Platform::MediaTime& at, std::int64_t frames);

  // The silence as buffers of at most `longestSilence` frames each, in order.
  std::vector<std::int64_t> silenceBuffers() const;
};

}  // namespace OutputKit
