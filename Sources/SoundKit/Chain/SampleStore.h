#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "Platform/RealTime/AtomicCount.h"

namespace SoundKit {

// A lock-free ring of interleaved Float sample frames with one writer and one reader. Frames
// carry absolute indices: frame f lives in slot f mod capacity, and `written` publishes how many
// have been placed. The writer places frames and then publishes them; the reader never trusts
// the oldest `margin` frames still in the ring, because a write of up to `margin` frames may be
// overwriting them at that moment.
class SampleStore {
 public:
  // A half-open range of absolute frame indices.
  struct Range {
    std::int64_t lowerBound = 0;
    std::int64_t upperBound = std::numeric_limits<std::int64_t>::max();
  };

  // Frames of a read that came out as silence: not yet written, or already too old.
  struct Missing {
    int late = 0;
    int lost = 0;
  };

  // Capacity is the smallest power of two of at least 1024 and at least `atLeast` frames;
  // `channels` is 1 or 2 (the program stops otherwise).
  SampleStore(int channels, std::int64_t atLeast);
  SampleStore(const SampleStore&) = delete;
  SampleStore& operator=(const SampleStore&) = delete;

  int channels() const { return channels_; }
  std::int64_t capacity() const { return capacity_; }
  // The largest single write that cannot disturb a concurrent read: capacity / 4, at most 8192.
  std::int64_t margin() const { return margin_; }

  // The index of the next frame to be written; frames before it are published.
  Platform::AtomicCount written;

  // Copies interleaved frames into the ring from index `written.now()` on and gives that index.
  // Of more frames than the ring holds only the newest `capacity` are kept. Publishes nothing.
  std::int64_t place(const float* interleaved, std::int64_t frames);
  // The same from separate channels; without a right channel only channel 0 is written.
  std::int64_t place(const float* left, const float* right, std::int64_t frames);
  // Zero frames from index `written.now()` on. Publishes nothing.
  void placeSilence(std::int64_t frames);

  // Fills `count` frames from index `from` into `into` (count x channels Floats). Frames outside
  // `kept` are silence and counted nowhere; frames inside it that are not yet written or no
  // longer trusted are silence and counted as late or lost.
  Missing read(std::int64_t from, int count, Range kept, float* into) const;

 private:
  std::int64_t slot(std::int64_t frame) const { return frame & (capacity_ - 1); }

  int channels_;
  std::int64_t capacity_;
  std::int64_t margin_;
  std::unique_ptr<float[]> samples_;
};

}  // namespace SoundKit
