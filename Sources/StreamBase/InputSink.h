#pragma once

#include <optional>

#include "StreamBase/InputHealth.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/VideoFrame.h"

namespace StreamBase {

// Where an input hands its pictures and reports. Calls come from each input's own delivery
// thread, several inputs at once: every implementation guards its own state.
class InputSink {
 public:
  virtual ~InputSink() = default;

  // A new picture of the input.
  virtual void video(const VideoFrame& frame, const InputKey& from) = 0;
  // A still that stands for the input until it is replaced; absent removes it.
  virtual void still(const std::optional<VideoFrame>& frame, const InputKey& from) = 0;
  // The input's health changed.
  virtual void health(const InputHealth& health, const InputKey& from) = 0;
  // The input is now blanked (true) or no longer blanked (false). Most sinks have no use for it.
  virtual void blank(bool blanked, const InputKey& from) {
    (void)blanked;
    (void)from;
  }
};

}  // namespace StreamBase
