/*
 * Reads thermal zones and the platform profile from sysfs and turns changes into notifications.
 * The constructor takes a first reading as the baseline, and each `poll` takes another, swaps it
 * in under the mutex and posts what differs. The state queries read the files afresh and do not
 * touch the stored values.
 */
#include "Platform/Power/SysfsThermalSource.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "Platform/Files/SysfsValue.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::optional<ThermalState> stateOfTrip(const std::string& type) {
  if (type == "active") return ThermalState::fair;
  if (type == "passive") return ThermalState::serious;
  if (type == "hot" || type == "critical") return ThermalState::critical;
  return std::nullopt;
}

ThermalState stateOfZone(const fs::path& zone) {
  ThermalState state = ThermalState::nominal;
  const auto temperature = sysfsNumber(zone / "temp");
  if (!temperature) return state;
  // Trip points are numbered from 0, and the first number without a type file ends the search. A
  // zone without a readable temperature has already counted as nominal.
  for (int trip = 0;; ++trip) {
    const std::string prefix = "trip_point_" + std::to_string(trip);
    const auto type = sysfsText(zone / (prefix + "_type"));
    if (!type) break;
    const auto limit = sysfsNumber(zone / (prefix + "_temp"));
    const auto tripState = stateOfTrip(*type);
    // The highest trip reached wins, whatever the order: at 85000, with a passive trip at 80000
    // and a critical one at 100000, the zone is serious.
    if (limit && tripState && *temperature >= *limit) state = std::max(state, *tripState);
  }
  return state;
}

}  // namespace

// The initial readings use `root_`, so it must stay declared before them.
SysfsThermalSource::SysfsThermalSource(fs::path root)
    : root_(std::move(root)), lastState_(thermalState()), lastLowPower_(isLowPowerModeEnabled()) {}

SysfsThermalSource::~SysfsThermalSource() { timer_.cancel(); }

ThermalState SysfsThermalSource::thermalState() const {
  ThermalState hottest = ThermalState::nominal;
  std::error_code error;
  for (fs::directory_iterator it(root_ / "class" / "thermal", error), end; !error && it != end;
       it.increment(error)) {
    if (!it->path().filename().string().starts_with("thermal_zone")) continue;
    hottest = std::max(hottest, stateOfZone(it->path()));
  }
  return hottest;
}

bool SysfsThermalSource::isLowPowerModeEnabled() const {
  const auto profile = sysfsText(root_ / "firmware" / "acpi" / "platform_profile");
  return profile && (*profile == "low-power" || *profile == "power-saver");
}

void SysfsThermalSource::poll() {
  const ThermalState state = thermalState();
  const bool lowPower = isLowPowerModeEnabled();
  bool heatChanged = false;
  bool powerChanged = false;
  {
    const std::lock_guard guard(mutex_);
    heatChanged = state != lastState_;
    powerChanged = lowPower != lastLowPower_;
    lastState_ = state;
    lastLowPower_ = lowPower;
  }
  // Posted after the mutex is released, because handlers run on this thread and one that called
  // `poll` would otherwise lock it twice.
  if (heatChanged) postThermalStateChange();
  if (powerChanged) postPowerStateChange();
}

void SysfsThermalSource::startPolling(double interval) {
  // Ends an earlier timer first, so a second call changes the interval instead of adding another
  // poll; the queue is reused.
  timer_.cancel();
  if (!queue_) queue_ = std::make_unique<SerialQueue>("Tessary power watch");
  timer_ = queue_->repeating(interval, [this] { poll(); });
}

SysfsThermalSource& SysfsThermalSource::system() {
  static SysfsThermalSource* const shared = [] {
    auto* source = new SysfsThermalSource();  // lives as long as the process
    source->startPolling(5);
    return source;
  }();
  return *shared;
}

}  // namespace Platform
