#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Dispatch/UnfairLock.h"
#include "RenderKit/Rendering/Internal/Target.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/RenderTarget.h"

namespace RenderKit {

// The render targets in use, in creation order with live first, and the bookkeeping of every
// target (sink count, width, dirtiness, preview history, plan numbers) under one small lock
// that is held only for that bookkeeping. Any thread.
class RenderTargets {
 public:
  struct Registry {
    std::vector<std::shared_ptr<Target>> all;
    std::shared_ptr<Target> next;
  };

  explicit RenderTargets(StreamBase::CanvasSize canvas);

  Target& live() const { return *live_; }
  // The target, made when needed: Next at half the canvas width, a scene at a quarter.
  std::shared_ptr<Target> target(const StreamBase::RenderTarget& id);
  // None when the target is not in use.
  std::shared_ptr<Target> find(const StreamBase::RenderTarget& id) const;
  // Removes a scene target; ignored for live and Next.
  void forget(const StreamBase::RenderTarget& id);
  // The drawn width of Next or a scene preview, clamped to 16 ... the canvas width; ignored for
  // live.
  void setWidth(std::int64_t width, const StreamBase::RenderTarget& id);
  // Whether a scene preview moves; ignored for live and Next.
  void setMoving(bool moving, const StreamBase::RenderTarget& id);

  // Runs `body` with the registry under the lock, which also guards every target's
  // bookkeeping; `body` only reads and writes a few words.
  template <class Body>
  decltype(auto) with(Body&& body) const {
    const std::lock_guard guard(lock_);
    return body(registry_);
  }
  template <class Body>
  decltype(auto) with(Body&& body) {
    const std::lock_guard guard(lock_);
    return body(registry_);
  }

 private:
  std::shared_ptr<Target> findLocked(const StreamBase::RenderTarget& id) const;

  const StreamBase::CanvasSize canvas_;
  const std::shared_ptr<Target> live_;
  mutable Platform::UnfairLock lock_;
  Registry registry_;
};

}  // namespace RenderKit
