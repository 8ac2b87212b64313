#include "StreamEngine/Engine/OnMain.h"

#include <cmath>
#include <utility>

namespace StreamEngine {

void onMain(Platform::MainQueue& main, double seconds, std::function<void()> work) {
  const double wait = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  // Work scheduled once runs whether or not its handle is kept.
  (void)main.after(wait, std::move(work));
}

}  // namespace StreamEngine
