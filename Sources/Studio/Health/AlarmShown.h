#pragma once

#include <optional>

#include "HealthWatch/Alarms/Alarm.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace Studio {

// The usage event of an alarm the board shows for the first time: its kind and level. None for
// an alarm the usage vocabulary has no kind for (the crash journal's carry-on alarm), so that
// nothing outside that closed list leaves the computer.
std::optional<Telemetry::TelemetryEvent> alarmShown(const HealthWatch::Alarm& alarm);

}  // namespace Studio
