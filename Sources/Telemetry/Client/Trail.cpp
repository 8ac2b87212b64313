/*
 * Hands a breadcrumb straight back in a sampled run, and otherwise holds it in a bounded deque
 * until a flush moves the whole lot out.
 */
#include "Telemetry/Client/Trail.h"

#include <iterator>
#include <utility>

namespace Telemetry {

std::optional<Queued> Trail::keep(Queued breadcrumb) {
  if (sampled) return breadcrumb;
  steps.push_back(std::move(breadcrumb));
  while (steps.size() > maximumSteps) steps.pop_front();
  return std::nullopt;
}

std::vector<Queued> Trail::flush() {
  if (sampled || flushesLeft <= 0 || steps.empty()) return {};
  --flushesLeft;
  std::vector<Queued> released(std::make_move_iterator(steps.begin()),
                               std::make_move_iterator(steps.end()));
  // The moved-from steps still count in the deque until this removes them.
  steps.clear();
  for (Queued& step : released)
    step.properties.insert_or_assign("trail", TelemetryValue::text("flushed"));
  return released;
}

}  // namespace Telemetry
