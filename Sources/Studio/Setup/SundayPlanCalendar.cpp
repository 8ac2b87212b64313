#include <cmath>
#include <cstdio>

#include "Studio/Setup/SundayPlan.h"

namespace Studio {

namespace {

// A service stays the next one for this long after it began.
constexpr double servicesStayNextFor = 7200;
// Every weekday comes round within a week; the second week is room for a day the zone skips
// whole. Beyond that no matching moment exists.
constexpr int daysSearched = 15;

bool onTheClock(const SundayPlan::Start& start) {
  return start.weekday >= 1 && start.weekday <= 7 && start.hour >= 0 && start.hour <= 23 &&
         start.minute >= 0 && start.minute <= 59;
}

}  // namespace

std::optional<Platform::Date> SundayPlan::nextService(Platform::Date after,
                                                      const SceneCore::Calendar& calendar) const {
  if (!start || !onTheClock(*start) || !std::isfinite(after.secondsSinceReferenceDate)) {
    return std::nullopt;
  }
  const Platform::Date from = after.advanced(-servicesStayNextFor);
  // Days are stepped from their noon, which every day has, so neither a gap in the wall clock
  // nor its repeated hour moves the search off its day.
  const std::optional<Platform::Date> noon = calendar.date(12, 0, 0, from);
  if (!noon) return std::nullopt;
  for (int days = 0; days < daysSearched; ++days) {
    const std::optional<Platform::Date> day = calendar.addingDays(days, *noon);
    if (!day) return std::nullopt;
    if (calendar.weekday(*day) != start->weekday) continue;
    const std::optional<Platform::Date> moment =
        calendar.date(static_cast<int>(start->hour), static_cast<int>(start->minute), 0, *day);
    if (moment && moment->secondsSinceReferenceDate > from.secondsSinceReferenceDate) {
      return moment;
    }
  }
  return std::nullopt;
}

std::string SundayPlan::weekKey(Platform::Date at, const SceneCore::Calendar& calendar) const {
  const SceneCore::Calendar::Day day =
      calendar.day(nextService(at, calendar).value_or(at)).value_or(SceneCore::Calendar::Day{});
  char key[40];
  std::snprintf(key, sizeof key, "%04d-%02d-%02d", day.year, day.month, day.day);
  return key;
}

std::string SundayPlan::when(Platform::Date after, const SceneCore::Calendar& calendar,
                             const DateWriting& writing) const {
  const std::optional<Platform::Date> service = nextService(after, calendar);
  if (!service) return "Set the service time";
  return writing.fields("EEEEMMMMdjmm", *service);
}

}  // namespace Studio
