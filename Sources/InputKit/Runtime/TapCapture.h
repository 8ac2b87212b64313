#pragma once

#include <cstddef>
#include <memory>

#include "Platform/RealTime/AtomicCount.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/SoundRing.h"

namespace InputKit {

// What a process tap does with each fragment of the tapped sound, on the connection's thread:
// counts it in `heard` when any sample is not exactly 0 (the scan stops at the first), then
// writes it into the ring at its capture time. A hole (no samples) is skipped. Allocates
// nothing, takes no lock.
struct TapCapture {
  std::shared_ptr<SoundKit::SoundRing> ring;  // stereo
  Platform::AtomicCount* heard;

  void operator()(const float* samples, std::size_t frames, const Platform::MediaTime& at) const;
};

}  // namespace InputKit
