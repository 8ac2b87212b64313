#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "Platform/Time/MediaTime.h"
#include "StreamBase/FrameCadence.h"

namespace StreamBase {

// Exactly 10 ms of program sound: 480 sample frames of 48 kHz stereo, interleaved left, right.
// The samples live inside the value, so making and passing blocks allocates nothing.
struct AudioBlock {
  static constexpr int sampleRate = 48000;
  static constexpr int channels = 2;
  static constexpr int frames = 480;
  static constexpr std::size_t sampleCount = frames * channels;
  static const FrameCadence cadence;

  using Samples = std::array<float, sampleCount>;

  Samples samples;
  // The host time of the block's first sample frame.
  Platform::MediaTime time;

  AudioBlock(const Samples& samples, const Platform::MediaTime& time);
  // `samples` holds exactly 960 values (the program stops otherwise).
  AudioBlock(std::span<const float> samples, const Platform::MediaTime& time);

  static AudioBlock silence(const Platform::MediaTime& at);

  // Sample by sample (so a block holding a NaN never equals another) and by time.
  bool operator==(const AudioBlock&) const = default;
};

}  // namespace StreamBase
