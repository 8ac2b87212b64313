#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Base/Hash.h"

namespace SoundKit {

// One source's reading after a block: how loud it is, whether it is heard, and how its input
// keeps time.
struct SourceLevel {
  float level = 0;         // linear peak, falling 20 dB a second
  bool hasSignal = false;  // heard within the last second
  bool heardSpeech = false;
  double drift = 0;  // parts per million by which the input's clock is followed
  double lag = 0;    // seconds of the mix's budget the input's arrival uses up
  int recoveries = 0;
  std::int64_t missedFrames = 0;
  bool hasRateMismatch = false;
  // The input said its sound is paced by the host clock, but it is followed like a device.
  bool isOffHostClock = false;

  bool operator==(const SourceLevel&) const = default;
};

}  // namespace SoundKit

template <>
struct std::hash<SoundKit::SourceLevel> {
  std::size_t operator()(const SoundKit::SourceLevel& level) const noexcept {
    return Platform::hashFields(level.level, level.hasSignal, level.heardSpeech, level.drift,
                                level.lag, level.recoveries, level.missedFrames,
                                level.hasRateMismatch, level.isOffHostClock);
  }
};
