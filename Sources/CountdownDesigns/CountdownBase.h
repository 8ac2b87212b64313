#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "Platform/Draw/Image.h"

namespace CountdownDesigns {

// The picture, 1920 pixels wide, of a running countdown's layers below its first time-dependent
// one, shared by every copy of the countdown and by its frames. Drawn by the first full-size
// picture that asks; once kept it is never replaced.
class CountdownBase {
 public:
  // The kept picture, drawing it with `draw` first while none is kept. The lock is held while
  // drawing, so a second caller waits and then shares the picture; a draw that yields nothing
  // keeps nothing, and the next call tries again.
  Platform::Image::Ref picture(const std::function<Platform::Image::Ref()>& draw);

  // The kept picture, or null.
  Platform::Image::Ref kept() const;
  // How many times the lower layers have been drawn for this countdown.
  int timesDrawn() const { return timesDrawn_.load(); }

 private:
  mutable std::mutex lock_;
  Platform::Image::Ref kept_;
  std::atomic<int> timesDrawn_{0};
};

}  // namespace CountdownDesigns
