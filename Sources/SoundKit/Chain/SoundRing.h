#pragma once

#include <cstdint>
#include <span>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/AudioFormat.h"
#include "SoundKit/Chain/SampleStore.h"
#include "SoundKit/Chain/StampTrack.h"

namespace SoundKit {

// One input's sound on its way to the mix: at least two seconds of samples and the track of
// their host times. The input's callback thread is the only writer, the mix thread the only
// reader; writing neither locks nor allocates.
class SoundRing {
 public:
  explicit SoundRing(AudioFormat format);
  SoundRing(const SoundRing&) = delete;
  SoundRing& operator=(const SoundRing&) = delete;

  const AudioFormat format;
  SampleStore store;
  StampTrack stamps;

  // Interleaved samples whose first frame belongs at host time `at`. A trailing partial frame
  // is dropped; nothing happens for less than one whole frame.
  void write(std::span<const float> samples, const Platform::MediaTime& at);
  // The same from separate channels. A two-channel ring given no right channel plays the left
  // one on both; a one-channel ring ignores the right channel.
  void write(const float* left, const float* right, std::int64_t frames,
             const Platform::MediaTime& at);

 private:
  template <class Place>
  void publish(std::int64_t frames, const Platform::MediaTime& at, Place&& place);
};

}  // namespace SoundKit
