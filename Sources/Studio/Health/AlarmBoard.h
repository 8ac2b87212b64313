#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Alarms/Alarm.h"
#include "HealthWatch/Alarms/HealthState.h"

namespace Studio {

// What the alarm list shows: the overall state of every alarm, the first few alarms in the
// health watch's order and how many more there are. A new board is good and empty.
struct AlarmBoard {
  // How many alarms the list shows.
  static constexpr int shown = 3;

  HealthWatch::HealthState state = HealthWatch::HealthState::good;
  std::vector<HealthWatch::Alarm> top;
  // The alarms beyond `top`.
  int more = 0;

  AlarmBoard() = default;
  // `state` as given, of all the alarms, not only of those shown.
  AlarmBoard(HealthWatch::HealthState state, const std::vector<HealthWatch::Alarm>& alarms);

  // "and 2 more" while alarms are left out of `top`.
  std::optional<std::string> moreSentence() const;
  // Which platforms an ended stream is noticed on, while one is shown.
  std::optional<std::string> scopeSentence() const;

  bool operator==(const AlarmBoard&) const = default;
};

}  // namespace Studio
