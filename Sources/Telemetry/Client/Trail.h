#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "Telemetry/Client/Queued.h"

namespace Telemetry {

// The breadcrumbs of a run. A sampled run sends them as they come; an unsampled one keeps the
// newest 200 and sends them only when trouble strikes, at most three times a run.
struct Trail {
  static constexpr std::size_t maximumSteps = 200;

  bool sampled = false;
  std::deque<Queued> steps;  // oldest first
  std::int64_t flushesLeft = 3;

  // The breadcrumb back when it is to be queued at once, nothing when the trail kept it.
  std::optional<Queued> keep(Queued breadcrumb);

  // The kept breadcrumbs, oldest first, each marked "trail" "flushed", and forgets them; none
  // in a sampled run, once the releases are used up, or when nothing is kept (which uses up no
  // release).
  std::vector<Queued> flush();
};

}  // namespace Telemetry
