#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "HealthWatch/Alarms/Alarm.h"

namespace HealthWatch {

// The overall state of a list of alarms, or of a ready check.
enum class HealthState { fix, look, good };

// `good` without alarms; otherwise the highest level among them (`fix` or `look`).
HealthState healthState(std::span<const Alarm> alarms);

// "Fix", "Look" or "Good".
std::string_view rawValue(HealthState state);
// The state of one of the three words, exactly as written (letter case included); otherwise
// absent.
std::optional<HealthState> healthStateFromRawValue(std::string_view word);

}  // namespace HealthWatch
