/*
 * Generates sound as a function of host time and writes it to a ring in short stamped buffers. The
 * position is a count of frames from host time 0, kept between deliveries, so consecutive calls
 * join without gap or overlap wherever they are split.
 */
#include "SyntheticInput.h"

#include <algorithm>
#include <cmath>

namespace SoundKitTests {

Platform::MediaTime hostTime(double seconds) {
  return Platform::MediaTime::make(std::llround(seconds * 1e9),
                                   Platform::MediaTime::nanosecondTimescale);
}

// The rate is read through the member, which is declared first and so already set; the parameter
// has been moved from. Rounding up picks the first frame at or after `from`.
SyntheticInput::SyntheticInput(std::shared_ptr<SoundKit::SoundRing> ring_, Sound sound, double from)
    : ring(std::move(ring_)),
      sound_(std::move(sound)),
      next_(static_cast<std::int64_t>(std::ceil(from * ring->format.sampleRate))) {}

void SyntheticInput::deliverUntil(double until) {
  const double rate = ring->format.sampleRate;
  const int channels = ring->format.channels;
  const auto end = static_cast<std::int64_t>(std::ceil(until * rate));
  const auto longest = static_cast<std::int64_t>(rate / 100);
  while (next_ < end) {
    const std::int64_t frames = std::min(longest, end - next_);
    buffer_.resize(static_cast<std::size_t>(frames * channels));
    for (std::int64_t f = 0; f < frames; ++f) {
      for (int c = 0; c < channels; ++c) {
        buffer_[static_cast<std::size_t>(f * channels + c)] =
            sound_(static_cast<double>(next_ + f) / rate, c);
      }
    }
    // The stamp is computed from the frame count, not summed buffer by buffer, so rounding errors
    // do not build up.
    ring->write(buffer_, hostTime(static_cast<double>(next_) / rate));
    next_ += frames;
  }
}

SyntheticInput::Sound steady(float left, float right) {
  return [=](double, int channel) { return channel == 0 ? left : right; };
}

SyntheticInput::Sound rising(double perSecond) {
  return [=](double seconds, int channel) {
    const auto value = static_cast<float>(perSecond * seconds);
    return channel == 0 ? value : -value;
  };
}

}  // namespace SoundKitTests
