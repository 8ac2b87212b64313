#pragma once

#include <vector>

#include "HealthWatch/Alarms/Alarm.h"

namespace HealthWatch {

// Where an identity stands among alarms of one level, lower first: ended or failed streams,
// a stopped recording, what viewers cannot hear, missing or frozen pictures, the computer, the
// disk, then the rest.
int alarmRank(AlarmID::Case kind);

// Sorts by level (`fix` first), then rank, keeping the given order among equals.
void sortForOperator(std::vector<Alarm>& alarms);

}  // namespace HealthWatch
