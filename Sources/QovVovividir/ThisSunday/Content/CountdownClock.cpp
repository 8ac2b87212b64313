/*
 * Works out the time the countdown field shows and the name of its design, from values passed in
 * and without keeping state.
 */
#include "QovVovividir/ThisSunday/Content/CountdownClock.h"

#include <cstdint>

namespace QovVovividir {

namespace {

constexpr std::int64_t usualHour = 10;

}  // namespace

ClockTime countdownTime(const std::optional<SceneCore::CountdownEnd>& countdown,
                        const std::optional<Studio::SundayPlan::Start>& start,
                        const SceneCore::Calendar& calendar, Platform::Date now) {
  std::int64_t hour = usualHour;
  std::int64_t minute = 0;
  // Null both without a countdown and when it ends in another way than at a clock time; then the
  // start counts, and without a start 10:00.
  const auto* at =
      countdown ? std::get_if<SceneCore::CountdownEnd::At>(&countdown->value) : nullptr;
  if (at != nullptr) {
    hour = at->hour;
    minute = at->minute;
  } else if (start) {
    hour = start->hour;
    minute = start->minute;
  }
  // The calendar would carry an hour of 25 into tomorrow; no clock shows such a time.
  std::optional<Platform::Date> today;
  // The range is checked on the 64-bit values, before they are narrowed to int.
  if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
    today = calendar.date(static_cast<int>(hour), static_cast<int>(minute), 0, now);
  }
  // With an hour of 25, or when the calendar gives no date, the present time is shown.
  const Platform::Date shown = today.value_or(now);
  return {calendar.hour(shown), calendar.minute(shown)};
}

std::string countdownDesignName(const std::optional<std::string>& design,
                                const std::vector<Studio::CountdownShelf::Choice>* choices) {
  if (!design) return "Plain";
  if (choices != nullptr) {
    for (const Studio::CountdownShelf::Choice& choice : *choices) {
      if (choice.id == *design) return choice.name;
    }
  }
  // Reached when the design is not among the choices or there are no choices to search.
  return "your church's design";
}

}  // namespace QovVovividir
