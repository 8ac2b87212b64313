/*
 * Converts between alarm levels and integers; the switch repeats the enum's numbers, so a new
 * level needs a case here too.
 */
#include "HealthWatch/Alarms/AlarmLevel.h"

namespace HealthWatch {

int rawValue(AlarmLevel level) { return static_cast<int>(level); }

std::optional<AlarmLevel> alarmLevelFromRawValue(int value) {
  switch (value) {
    case 0:
      return AlarmLevel::look;
    case 1:
      return AlarmLevel::fix;
    default:
      return std::nullopt;
  }
}

}  // namespace HealthWatch
