/*
 * Passes each tapped fragment to the ring after noting whether it was audible; silent fragments
 * are written too.
 */
#include "InputKit/Runtime/TapCapture.h"

#include <algorithm>
#include <span>

#include "Platform/RealTime/RealTimeSection.h"

namespace InputKit {

void TapCapture::operator()(const float* samples, std::size_t frames,
                            const Platform::MediaTime& at) const {
  const Platform::RealTimeSection section("process tap capture");
  if (samples == nullptr) return;
  // The span counts single samples, not frames: 480 frames of a stereo ring make 960 floats.
  const std::span<const float> sound(samples,
                                     frames * static_cast<std::size_t>(ring->format.channels));
  if (std::any_of(sound.begin(), sound.end(), [](float sample) { return sample != 0.0f; })) {
    heard->raise(1);
  }
  ring->write(sound, at);
}

}  // namespace InputKit
