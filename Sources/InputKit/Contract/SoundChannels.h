#pragma once

#include <functional>
#include <string>
#include <vector>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Which input channels of a sound device a source takes, counted from 1: a stereo pair of
// `first` and `first + 1`, or one channel alone. A pair and a single channel always differ.
struct SoundChannels {
  enum class Case { pair, mono };

  Case kind;
  int channel;  // the pair's first channel, or the single channel

  static SoundChannels pair(int first) { return {Case::pair, first}; }
  static SoundChannels mono(int channel) { return {Case::mono, channel}; }

  // "channels 1 and 2", "channel 3".
  std::string words() const;

  // What a device with that many input channels gives by default: the first pair, or the
  // first channel when it has fewer than two.
  static SoundChannels standard(int channels);
  // Every choice a device with that many input channels offers: the pairs 1, 3, 5... whose
  // second channel exists, then each channel alone (channel 1 alone when it has none).
  static std::vector<SoundChannels> all(int channels);

  bool operator==(const SoundChannels&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("kind", &SoundChannels::kind),
                                field("channel", &SoundChannels::channel));
  }
};

}  // namespace InputKit
