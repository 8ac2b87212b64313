#include "SoundKit/Chain/SoundRing.h"

#include <algorithm>

namespace SoundKit {

SoundRing::SoundRing(AudioFormat format_)
    : format(format_), store(format_.channels, static_cast<std::int64_t>(2 * format_.sampleRate)) {}

// The stamp goes out before the first frames it describes, so a reader never sees frames
// without their clock. The frames go out in pieces of at most `margin`: a larger write would
// overwrite frames a concurrent reader still trusts before it is published, and the reader's
// re-check could not notice.
template <class Place>
void SoundRing::publish(std::int64_t frames, const Platform::MediaTime& at, Place&& place) {
  const std::int64_t piece = store.margin();
  for (std::int64_t offset = 0; offset < frames; offset += piece) {
    const std::int64_t length = std::min(piece, frames - offset);
    const std::int64_t start = place(offset, length);
    if (offset == 0) stamps.note(start, at.seconds());
    store.written.raise(length);
  }
}

void SoundRing::write(std::span<const float> samples, const Platform::MediaTime& at) {
  const auto channels = static_cast<std::int64_t>(format.channels);
  const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
  if (samples.data() == nullptr || frames < 1) return;
  publish(frames, at, [&](std::int64_t offset, std::int64_t length) {
    return store.place(samples.data() + offset * channels, length);
  });
}

void SoundRing::write(const float* left, const float* right, std::int64_t frames,
                      const Platform::MediaTime& at) {
  if (left == nullptr || frames < 1) return;
  if (format.channels == 1) {
    right = nullptr;
  } else if (right == nullptr) {
    right = left;
  }
  publish(frames, at, [&](std::int64_t offset, std::int64_t length) {
    return store.place(left + offset, right == nullptr ? nullptr : right + offset, length);
  });
}

}  // namespace SoundKit
