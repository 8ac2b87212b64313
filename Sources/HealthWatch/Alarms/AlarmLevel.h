#pragma once

#include <optional>

namespace HealthWatch {

// How serious an alarm is, ordered by its raw value: `fix` is the more serious.
enum class AlarmLevel : int { look = 0, fix = 1 };

int rawValue(AlarmLevel level);
// The level of raw value 0 or 1; absent for any other.
std::optional<AlarmLevel> alarmLevelFromRawValue(int value);

}  // namespace HealthWatch
