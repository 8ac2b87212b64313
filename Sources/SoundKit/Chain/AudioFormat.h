#pragma once

#include <cstdint>
#include <functional>

#include "StreamBase/Values/Describe.h"

namespace SoundKit {

// How an input describes the sound it writes into its ring.
struct AudioFormat {
  enum class Clock {
    device,  // the input's own clock paces the samples and may drift against the host clock
    host,    // the samples are paced by the host clock
  };

  static constexpr double lowestRate = 8000;
  static constexpr double highestRate = 192000;

  double sampleRate;
  int channels;
  Clock clock;

  // 8000...192000 frames a second, 1 or 2 channels, and exactly 48000 on the host clock (the
  // program stops otherwise).
  AudioFormat(double sampleRate, int channels, Clock clock);

  bool operator==(const AudioFormat&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("sampleRate", &AudioFormat::sampleRate),
                                field("channels", &AudioFormat::channels),
                                field("clock", &AudioFormat::clock));
  }
};

}  // namespace SoundKit
