#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/RealTime/AtomicCount.h"
#include "Platform/RealTime/SharedSlots.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// The last four seconds of one source's processed blocks, for a reader off the mix thread.
// The mix thread writes one block at a time without locking or allocating; the reader takes
// the blocks written since its last take. A reader more than 399 blocks behind loses the
// oldest ones without notice.
class SourceTap {
 public:
  static constexpr std::int64_t blocks = 400;
  static constexpr std::size_t blockSamples = StreamBase::AudioBlock::sampleCount;

  SourceTap();
  SourceTap(const SourceTap&) = delete;
  SourceTap& operator=(const SourceTap&) = delete;

  // Blocks written so far.
  Platform::AtomicCount written;

  // Mix thread: keeps one block of 480 stereo frames and its time.
  void write(std::span<const float, blockSamples> samples, const Platform::MediaTime& time);

  // Reader: calls `body(samples, seconds)` with a copy of each block written since the last
  // take, oldest first, at most 399 of them, so the slot being written next is never among them.
  template <class Body>
  void take(Body&& body) {
    const std::int64_t end = written.now();
    for (std::int64_t i = std::max(taken_, end - (blocks - 1)); i < end; ++i) {
      const std::size_t slot = slotOf(i);
      std::vector<float> copy(blockSamples);
      const float* source = samples_.get() + slot * blockSamples;
      for (std::size_t s = 0; s < blockSamples; ++s) copy[s] = Platform::loadSlot(source[s]);
      body(std::move(copy), Platform::loadSlot(stamps_[slot]));
    }
    taken_ = end;
  }

 private:
  static std::size_t slotOf(std::int64_t block) { return static_cast<std::size_t>(block % blocks); }

  std::unique_ptr<float[]> samples_;
  std::unique_ptr<double[]> stamps_;
  std::int64_t taken_ = 0;
};

}  // namespace SoundKit
