/*
 * Copies each block and its time into the next slot round the ring, then raises `written`; raising
 * it last keeps `take` from reading a half-filled slot.
 */
#include "SoundKit/Chain/SourceTap.h"

namespace SoundKit {

SourceTap::SourceTap()
    : samples_(std::make_unique<float[]>(blocks * blockSamples)),
      stamps_(std::make_unique<double[]>(blocks)) {}

void SourceTap::write(std::span<const float, blockSamples> samples,
                      const Platform::MediaTime& time) {
  const std::size_t slot = slotOf(written.now());
  float* to = samples_.get() + slot * blockSamples;
  for (std::size_t s = 0; s < blockSamples; ++s) Platform::storeSlot(to[s], samples[s]);
  Platform::storeSlot(stamps_[slot], time.seconds());
  written.raise(1);
}

}  // namespace SoundKit
