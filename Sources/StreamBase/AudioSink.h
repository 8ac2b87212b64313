#pragma once

#include "StreamBase/AudioBlock.h"

namespace StreamBase {

// Takes every program sound block, on the mix thread, once per block, in time order.
// Implementations return at once: they hand the block to their own queue or count a drop.
// Callers hold sinks by reference and tell them apart by identity.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void audio(const AudioBlock& block) = 0;
};

}  // namespace StreamBase
