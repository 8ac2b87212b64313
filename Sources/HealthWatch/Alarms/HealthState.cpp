/*
 * Reduces a list of alarms to one state and translates states to and from words through one shared
 * table, so both directions agree.
 */
#include "HealthWatch/Alarms/HealthState.h"

#include <algorithm>
#include <array>
#include <utility>

namespace HealthWatch {

namespace {

constexpr std::array<std::pair<HealthState, std::string_view>, 3> words = {{
    {HealthState::fix, "Fix"},
    {HealthState::look, "Look"},
    {HealthState::good, "Good"},
}};

}  // namespace

HealthState healthState(std::span<const Alarm> alarms) {
  // The maximum of an empty range is undefined, so this return must come first.
  if (alarms.empty()) return HealthState::good;
  // Levels compare by raw value: look, fix, look gives fix.
  const auto highest = std::ranges::max(alarms, {}, &Alarm::level).level();
  return highest == AlarmLevel::fix ? HealthState::fix : HealthState::look;
}

std::string_view rawValue(HealthState state) {
  for (const auto& [each, word] : words) {
    if (each == state) return word;
  }
  return {};
}

std::optional<HealthState> healthStateFromRawValue(std::string_view word) {
  for (const auto& [state, text] : words) {
    if (text == word) return state;
  }
  return std::nullopt;
}

}  // namespace HealthWatch
