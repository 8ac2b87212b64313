#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/SoundRing.h"

namespace SoundKitTests {

// A host time in nanoseconds.
Platform::MediaTime hostTime(double seconds);

// An input writing its ring as a capture callback does: buffers of at most 10 ms, each stamped
// with the host time of its first frame, the sound of every frame given by its host time.
class SyntheticInput {
 public:
  using Sound = std::function<float(double seconds, int channel)>;

  // The input's first frame belongs at host time `from`.
  SyntheticInput(std::shared_ptr<SoundKit::SoundRing> ring, Sound sound, double from = 0);

  // Writes every frame whose host time lies before `until`.
  void deliverUntil(double until);

  std::shared_ptr<SoundKit::SoundRing> ring;

 private:
  Sound sound_;
  std::int64_t next_ = 0;
  std::vector<float> buffer_;
};

// Sounds of the tests: a constant level per channel, and a level that rises with time.
SyntheticInput::Sound steady(float left, float right);
SyntheticInput::Sound rising(double perSecond);

}  // namespace SoundKitTests
