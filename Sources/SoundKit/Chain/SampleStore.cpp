/*
 * Keeps frames in a power-of-two ring where a frame's absolute index picks its slot. The placing
 * methods copy from `written` on but leave raising that count to the caller, as SoundRing does
 * after each piece, so `read` does not count frames as written until they are in place. `read`
 * judges its range against the same count, leaves silence in the gaps and checks the count again
 * after copying.
 */
#include "SoundKit/Chain/SampleStore.h"

#include <algorithm>

#include "Platform/Base/Precondition.h"
#include "Platform/RealTime/SharedSlots.h"

namespace SoundKit {

namespace {

// Doubles from 1024, so 96,000 frames asked for give 131,072. A power of two lets `capacity - 1`
// serve as the bit mask that turns a frame index into a slot.
std::int64_t capacityFor(std::int64_t atLeast) {
  std::int64_t capacity = 1024;
  while (capacity < atLeast) capacity *= 2;
  return capacity;
}

// Calls `body(slot, offset, length)` for the at most two contiguous stretches of slots that
// frames [first, first + frames) occupy; `offset` counts frames from `first`.
template <class Body>
void forEachStretch(std::int64_t first, std::int64_t frames, std::int64_t capacity, Body&& body) {
  // With capacity 1024, 100 frames from index 1000 give slots 1000 to 1023 at offset 0, then slots
  // 0 to 75 at offset 24. `frames` must not exceed the capacity, which is why callers cut longer
  // writes first.
  const std::int64_t start = first & (capacity - 1);
  const std::int64_t head = std::min(frames, capacity - start);
  if (head > 0) body(start, std::int64_t{0}, head);
  if (frames > head) body(std::int64_t{0}, head, frames - head);
}

int checkedChannels(int channels) {
  TESSARY_PRECONDITION(channels == 1 || channels == 2, "a sample store has 1 or 2 channels");
  return channels;
}

}  // namespace

// The buffer's size is computed from `capacity_` and `channels_`, so both must stay declared
// before `samples_`.
SampleStore::SampleStore(int channels, std::int64_t atLeast)
    : channels_(checkedChannels(channels)),
      capacity_(capacityFor(atLeast)),
      margin_(std::min<std::int64_t>(capacityFor(atLeast) / 4, 8192)),
      samples_(std::make_unique<float[]>(static_cast<std::size_t>(capacity_ * channels_))) {}

std::int64_t SampleStore::place(const float* interleaved, std::int64_t frames) {
  const std::int64_t start = written.now();
  // Frames this same write would overwrite are passed over, yet the rest keep their indices: 1,500
  // frames into 1,024 slots skip 476, and the returned index still belongs to the first frame
  // given.
  const std::int64_t skipped = std::max<std::int64_t>(0, frames - capacity_);
  const float* source = interleaved + skipped * channels_;
  forEachStretch(start + skipped, frames - skipped, capacity_,
                 [&](std::int64_t slot, std::int64_t offset, std::int64_t length) {
                   float* to = samples_.get() + slot * channels_;
                   const float* from = source + offset * channels_;
                   for (std::int64_t i = 0; i < length * channels_; ++i)
                     Platform::storeSlot(to[i], from[i]);
                 });
  return start;
}

std::int64_t SampleStore::place(const float* left, const float* right, std::int64_t frames) {
  const std::int64_t start = written.now();
  for (std::int64_t i = std::max<std::int64_t>(0, frames - capacity_); i < frames; ++i) {
    float* frame = samples_.get() + slot(start + i) * channels_;
    Platform::storeSlot(frame[0], left[i]);
    if (right != nullptr) Platform::storeSlot(frame[1], right[i]);
  }
  return start;
}

void SampleStore::placeSilence(std::int64_t frames) {
  const std::int64_t start = written.now();
  const std::int64_t skipped = std::max<std::int64_t>(0, frames - capacity_);
  forEachStretch(start + skipped, frames - skipped, capacity_,
                 [&](std::int64_t slot, std::int64_t, std::int64_t length) {
                   float* to = samples_.get() + slot * channels_;
                   for (std::int64_t i = 0; i < length * channels_; ++i)
                     Platform::storeSlot(to[i], 0.0f);
                 });
}

SampleStore::Missing SampleStore::read(std::int64_t from, int count, Range kept,
                                       float* into) const {
  std::fill(into, into + static_cast<std::ptrdiff_t>(count) * channels_, 0.0f);
  const std::int64_t end = from + count;
  // The clamps keep lo <= hi even when `kept` misses the block entirely; the range is then empty
  // and nothing counts as late or lost.
  const std::int64_t lo = std::min(std::max(from, kept.lowerBound), end);
  const std::int64_t hi = std::max(std::min(kept.upperBound, end), lo);

  const std::int64_t trusted = capacity_ - margin_;
  const std::int64_t w = written.now();
  // With capacity 1024, margin 256 and 10,000 frames written, the oldest trusted frame is 9,232. A
  // read of 480 frames from 9,000 then counts 232 as lost and copies the other 248.
  const std::int64_t oldest = std::max<std::int64_t>(0, w - trusted);
  const std::int64_t copyStart = std::max(oldest, lo);
  const std::int64_t readEnd = std::min(w, hi);

  std::int64_t late = hi - std::max(readEnd, lo);
  std::int64_t lost = std::min(oldest, hi) - std::min(oldest, lo);

  if (copyStart < readEnd) {
    float* destination = into + (copyStart - from) * channels_;
    forEachStretch(copyStart, readEnd - copyStart, capacity_,
                   [&](std::int64_t slot, std::int64_t offset, std::int64_t length) {
                     const float* source = samples_.get() + slot * channels_;
                     float* to = destination + offset * channels_;
                     for (std::int64_t i = 0; i < length * channels_; ++i) {
                       to[i] = Platform::loadSlot(source[i]);
                     }
                   });
    // The writer may have overtaken the copy: whatever now lies below the oldest trusted
    // frame may hold newer sound and is dropped.
    const std::int64_t oldestNow = written.now() - trusted;
    const std::int64_t overtaken = std::min(readEnd, oldestNow) - copyStart;
    if (overtaken > 0) {
      std::fill(destination, destination + overtaken * channels_, 0.0f);
      lost += overtaken;
    }
  }
  return Missing{static_cast<int>(std::max<std::int64_t>(0, late)),
                 static_cast<int>(std::max<std::int64_t>(0, lost))};
}

}  // namespace SoundKit
