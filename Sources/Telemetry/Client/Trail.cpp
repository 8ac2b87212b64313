#include "Telemetry/Client/Trail.h"

#include <utility>

namespace Telemetry {

std::optional<Queued> Trail::keep(Queued breadcrumb) {
  if (sampled) return breadcrumb;
  steps.push_back(std::move(breadcrumb));
  if (steps.size() > maximumSteps) {
    steps.erase(steps.begin(),
                steps.begin() + static_cast<std::ptrdiff_t>(steps.size() - maximumSteps));
  }
  return std::nullopt;
}

std::vector<Queued> Trail::flush() {
  if (sampled || flushesLeft <= 0 || steps.empty()) return {};
  --flushesLeft;
  std::vector<Queued> released = std::move(steps);
  steps.clear();
  for (Queued& step : released)
    step.properties.insert_or_assign("trail", TelemetryValue::text("flushed"));
  return released;
}

}  // namespace Telemetry
