/*
 * Cuts the health watch's alarms down to the few the list shows, and words what is left out and
 * where an ended stream is noticed.
 */
#include "Studio/Health/AlarmBoard.h"

#include <algorithm>
#include <cstddef>

#include "HealthWatch/Watch/HealthWatch.h"

namespace Studio {

AlarmBoard::AlarmBoard(HealthWatch::HealthState state_,
                       const std::vector<HealthWatch::Alarm>& alarms)
    : state(state_) {
  // With 5 alarms, 3 are kept and `more` is 2; with 2, both are kept and `more` is 0, so the end
  // iterator never passes the list.
  const std::size_t kept = std::min(alarms.size(), static_cast<std::size_t>(shown));
  top.assign(alarms.begin(), alarms.begin() + static_cast<std::ptrdiff_t>(kept));
  more = static_cast<int>(alarms.size() - kept);
}

std::optional<std::string> AlarmBoard::moreSentence() const {
  if (more < 1) return std::nullopt;
  return "and " + std::to_string(more) + " more";
}

std::optional<std::string> AlarmBoard::scopeSentence() const {
  const bool ended = std::any_of(top.begin(), top.end(), [](const HealthWatch::Alarm& alarm) {
    return alarm.id().kind() == HealthWatch::AlarmID::Case::platformEnded;
  });
  if (!ended) return std::nullopt;
  return std::string(HealthWatch::HealthWatch::platformEndedScope);
}

}  // namespace Studio
