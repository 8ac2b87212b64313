#pragma once

#include <cstdint>
#include <functional>

#include "StreamBase/Values/Describe.h"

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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("level", &SourceLevel::level), field("hasSignal", &SourceLevel::hasSignal),
        field("heardSpeech", &SourceLevel::heardSpeech), field("drift", &SourceLevel::drift),
        field("lag", &SourceLevel::lag), field("recoveries", &SourceLevel::recoveries),
        field("missedFrames", &SourceLevel::missedFrames),
        field("hasRateMismatch", &SourceLevel::hasRateMismatch),
        field("isOffHostClock", &SourceLevel::isOffHostClock));
  }
};

}  // namespace SoundKit
