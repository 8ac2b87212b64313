/*
 * Draws the shared picture on first demand and hands out the kept one afterwards, both under one
 * lock.
 */
#include "CountdownDesigns/CountdownBase.h"

namespace CountdownDesigns {

Platform::Image::Ref CountdownBase::picture(const std::function<Platform::Image::Ref()>& draw) {
  const std::lock_guard hold(lock_);
  if (!kept_) {
    ++timesDrawn_;
    // `draw` must not call `picture` or `kept` on this object, since the mutex is not recursive.
    kept_ = draw();
  }
  return kept_;
}

Platform::Image::Ref CountdownBase::kept() const {
  const std::lock_guard hold(lock_);
  return kept_;
}

}  // namespace CountdownDesigns
