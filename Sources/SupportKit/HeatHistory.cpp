/*
 * Records the thermal state and low-power mode once at construction and again at each
 * notification. Both observers call recordNow(), which reads the two values afresh, so a record is
 * complete whichever of them changed. record() appends under keptLock_, trims the oldest and then
 * tells the callback; changes() copies the list under the same lock.
 */
#include "SupportKit/HeatHistory.h"

#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/Power/SysfsThermalSource.h"

namespace SupportKit {

using Platform::ThermalState;

HeatHistory::HeatHistory(std::int64_t limit, OnChange onChange, Platform::ThermalSource& source,
                         Clock clock)
    : limit_(limit), onChange_(std::move(onChange)), source_(source), clock_(clock) {
  // Comes before the observers are added, so that the state at the start is the first record made.
  recordNow();
  std::vector<Platform::PowerObservation> observers;
  observers.push_back(source_.observeThermalState([this] { recordNow(); }));
  observers.push_back(source_.observePowerState([this] { recordNow(); }));
  const std::lock_guard guard(observersLock_);
  observers_ = std::move(observers);
}

HeatHistory::~HeatHistory() {
  // Ending an observation waits for a handler running elsewhere, so none outlives the history.
  const std::lock_guard guard(observersLock_);
  observers_.clear();
}

std::vector<HeatHistory::Change> HeatHistory::changes() const {
  const std::lock_guard guard(keptLock_);
  return kept_;
}

std::string HeatHistory::name(ThermalState state) {
  switch (state) {
    case ThermalState::nominal:
      return "nominal";
    case ThermalState::fair:
      return "fair";
    case ThermalState::serious:
      return "serious";
    case ThermalState::critical:
      return "critical";
  }
  // Reached only by a value that matches none of the cases above.
  return "unknown";
}

Platform::ThermalSource& HeatHistory::defaultSource() {
  return Platform::SysfsThermalSource::system();
}

void HeatHistory::recordNow() {
  record(source_.thermalState(), source_.isLowPowerModeEnabled(), clock_());
}

void HeatHistory::record(ThermalState heat, bool lowPower, Platform::Date at) {
  // Checked before the cast below, which would turn -1 into a huge size and so end the trimming.
  TESSARY_PRECONDITION(limit_ >= 0, "a heat history keeps zero or more changes");
  const Change change{at, name(heat), lowPower};
  {
    const std::lock_guard guard(keptLock_);
    kept_.push_back(change);
    const auto limit = static_cast<std::size_t>(limit_);
    // With a limit of 3, a fourth record drops the first. A limit of 0 empties the list each time,
    // yet the callback still gets the change.
    if (kept_.size() > limit)
      kept_.erase(kept_.begin(), kept_.end() - static_cast<std::ptrdiff_t>(limit));
  }
  // The lock is free here, so the callback may call changes(). Records made on two threads at once
  // can reach it in another order than kept_ holds them.
  if (onChange_) onChange_(change);
}

}  // namespace SupportKit
