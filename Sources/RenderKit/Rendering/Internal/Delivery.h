#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "Platform/Time/MediaTime.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/FrameCadence.h"
#include "StreamBase/VideoFrame.h"

namespace RenderKit {

// The sinks of every target and the handing of pictures to them, each after its own delay: a
// sink with a delay up to 0.1 s is called at once, one with a longer delay (capped at the
// settings' longest monitor delay) gets its pictures from a queue of its own, which has room
// for everything the longest delay holds, so delivering never allocates.
class Delivery {
 public:
  using Sink = std::function<void(const StreamBase::VideoFrame&)>;

  Delivery(RenderTargets& targets, const RendererSettings& settings,
           StreamBase::FrameCadence cadence);

  // The new sink's id. Control side.
  std::uint64_t attach(Target& target, double presentAfter, Sink sink);
  // Unknown targets and ids are ignored. Control side.
  void detach(const StreamBase::RenderTarget& id, std::uint64_t sink);

  // Hands the picture of the tick at `time` to every sink of the target, on the thread that
  // draws it: a real-time section, so the sinks, too, must neither allocate nor wait.
  void deliver(const StreamBase::VideoFrame& frame, Target& target, Platform::MediaTime time) const;

 private:
  RenderTargets& targets_;
  const RendererSettings& settings_;
  const StreamBase::FrameCadence cadence_;
  std::atomic<std::uint64_t> tokens_{0};
};

}  // namespace RenderKit
