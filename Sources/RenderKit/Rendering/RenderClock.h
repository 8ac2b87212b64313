#pragma once

#include <functional>

#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"

namespace RenderKit {

// Where the renderer reads every time it uses: the host clock with the wall clock read
// alongside it. Tests put a clock of their own here.
struct RenderClock {
  struct Reading {
    Platform::MediaTime host;
    Platform::Date wall;
  };

  // Callable from any thread, also the render thread: it must not block or allocate.
  std::function<Reading()> now;

  // The host clock and the real-time clock.
  static RenderClock system();
};

}  // namespace RenderKit
