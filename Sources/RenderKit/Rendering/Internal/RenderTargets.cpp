/*
 * Keeps the list of targets in use and finds, makes, removes and adjusts them under one lock. Live
 * is listed from construction on and is never removed; Next and scenes appear on first request,
 * which includes a call to `setWidth` or `setMoving`. Targets are handed out as shared pointers,
 * so a forgotten one lives on until its last holder lets go.
 */
#include "RenderKit/Rendering/Internal/RenderTargets.h"

#include <algorithm>
#include <utility>

namespace RenderKit {

using StreamBase::RenderTarget;

RenderTargets::RenderTargets(StreamBase::CanvasSize canvas)
    : canvas_(canvas), live_(std::make_shared<Target>(RenderTarget::live(), canvas.width)) {
  registry_.all.push_back(live_);
}

// The caller must hold `lock_`, since the list can grow or shrink under other threads.
std::shared_ptr<Target> RenderTargets::findLocked(const RenderTarget& id) const {
  for (const std::shared_ptr<Target>& target : registry_.all) {
    if (target->id == id) return target;
  }
  return nullptr;
}

std::shared_ptr<Target> RenderTargets::find(const RenderTarget& id) const {
  const std::lock_guard guard(lock_);
  return findLocked(id);
}

std::shared_ptr<Target> RenderTargets::target(const RenderTarget& id) {
  if (std::shared_ptr<Target> found = find(id)) return found;
  // Made outside the lock; when another thread made the target meanwhile, this one goes
  // unused and is let go after the lock.
  const std::int64_t width =
      id.kind() == RenderTarget::Case::next ? canvas_.width / 2 : canvas_.width / 4;
  auto made = std::make_shared<Target>(id, width);
  const std::lock_guard guard(lock_);
  // `find` gave up the lock, so the id is looked up again; otherwise two threads asking for the
  // same new id would both append a target.
  if (std::shared_ptr<Target> found = findLocked(id)) return found;
  registry_.all.push_back(made);
  if (id.kind() == RenderTarget::Case::next) registry_.next = made;
  return made;
}

void RenderTargets::forget(const RenderTarget& id) {
  if (id.kind() != RenderTarget::Case::scene) return;
  std::shared_ptr<Target> removed;  // let go after the lock
  const std::lock_guard guard(lock_);
  auto& all = registry_.all;
  const auto found =
      std::find_if(all.begin(), all.end(),
                   [&id](const std::shared_ptr<Target>& each) { return each->id == id; });
  if (found == all.end()) return;
  // Moved out before the erase, so that a last reference is dropped only when `removed` goes,
  // after the guard.
  removed = std::move(*found);
  all.erase(found);
}

void RenderTargets::setWidth(std::int64_t width, const RenderTarget& id) {
  if (id.kind() == RenderTarget::Case::live) return;
  const std::shared_ptr<Target> target = this->target(id);
  const std::lock_guard guard(lock_);
  // On a canvas 1920 wide, 5 becomes 16 and 4000 becomes 1920.
  target->width = std::min(std::max<std::int64_t>(width, 16), canvas_.width);
  // A dirty scene preview can be picked as the next still without waiting out the still interval.
  target->dirty = true;
}

void RenderTargets::setMoving(bool moving, const RenderTarget& id) {
  if (id.kind() != RenderTarget::Case::scene) return;
  const std::shared_ptr<Target> target = this->target(id);
  const std::lock_guard guard(lock_);
  target->moving = moving;
  target->dirty = true;
}

}  // namespace RenderKit
