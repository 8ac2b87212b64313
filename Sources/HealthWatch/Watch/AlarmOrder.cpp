/*
 * Orders alarms by urgency: a switch gives each kind a rank, and the sort compares levels first
 * and ranks second.
 */
#include "HealthWatch/Watch/AlarmOrder.h"

#include <algorithm>

namespace HealthWatch {

int alarmRank(AlarmID::Case kind) {
  using Case = AlarmID::Case;
  switch (kind) {
    case Case::platformEnded:
    case Case::streamFailed:
      return 0;
    case Case::recordingStopped:
      return 1;
    case Case::notHeard:
    case Case::silence:
      return 2;
    case Case::noPicture:
    case Case::frozen:
      return 3;
    case Case::hot:
    case Case::struggling:
    case Case::battery:
      return 4;
    case Case::diskRoom:
    case Case::slowDisk:
      return 5;
    case Case::late:
    case Case::black:
    case Case::offWhileSpeaking:
    case Case::rateChanged:
    case Case::unheard:
    case Case::tooQuiet:
    case Case::tooLoud:
    case Case::internet:
    case Case::encoder:
    case Case::carryOn:
      return 6;
  }
  // The switch has no default, so a kind that is not listed ends here, among the last.
  return 6;
}

void sortForOperator(std::vector<Alarm>& alarms) {
  std::stable_sort(alarms.begin(), alarms.end(), [](const Alarm& a, const Alarm& b) {
    // Level outweighs rank: a `fix` for disk room (rank 5) goes before a `look` for a missing
    // picture (rank 3).
    if (a.level() != b.level()) return a.level() == AlarmLevel::fix;
    return alarmRank(a.id().kind()) < alarmRank(b.id().kind());
  });
}

}  // namespace HealthWatch
