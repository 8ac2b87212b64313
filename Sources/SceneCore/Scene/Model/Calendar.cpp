/*
 * Answers questions about a moment's wall clock in one time zone. Each call builds a new ICU
 * calendar for the zone, sets it to the moment, then reads or changes its fields, so calls share
 * nothing but the zone identifier. ICU reports failure through a status code, which is tested
 * after each step that takes one and becomes an absent value, or -1 for the hour and minute.
 */
#include "SceneCore/Scene/Model/Calendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace SceneCore {

namespace {

constexpr double millisecondsPerSecond = 1000;

// ICU counts milliseconds since 1970 as a double, so 1.5 seconds becomes 1500 and fractions of a
// second survive.
UDate icuDate(const Platform::Date& date) { return date.unixSeconds() * millisecondsPerSecond; }

Platform::Date platformDate(UDate date) {
  return Platform::Date::fromUnixSeconds(date / millisecondsPerSecond);
}

// A calendar of the zone set to the moment, with the wall-time rules of this type.
std::unique_ptr<icu::Calendar> calendarAt(const std::string& timeZoneID,
                                          const Platform::Date& date) {
  // ICU would turn a NaN or an infinity into an arbitrary moment rather than refuse it.
  if (!std::isfinite(date.secondsSinceReferenceDate)) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  // The ICU calendar takes ownership of the zone passed to it, so the raw pointer must not be
  // deleted here.
  auto calendar = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneID)), status);
  if (U_FAILURE(status)) return nullptr;
  // Where clocks jump from 02:00 to 03:00, a wanted 02:30 becomes 03:00; where an hour repeats,
  // the earlier 02:30 is taken. ICU's default for both cases differs, so these options must be set
  // before any field is resolved.
  calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  calendar->setTime(icuDate(date), status);
  if (U_FAILURE(status)) return nullptr;
  return calendar;
}

std::optional<Platform::Date> timeOf(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  // Fields changed with `set` are only resolved into a moment here, so this is also where a
  // failure to resolve them shows.
  const UDate time = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return platformDate(time);
}

std::optional<int> fieldOf(icu::Calendar& calendar, UCalendarDateFields which) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t value = calendar.get(which, status);
  if (U_FAILURE(status)) return std::nullopt;
  return value;
}

// Gives -1 on failure, a value no hour or minute can have, so comparing it with a valid clock time
// is simply false.
int field(const std::string& timeZoneID, const Platform::Date& date, UCalendarDateFields which) {
  const auto calendar = calendarAt(timeZoneID, date);
  if (!calendar) return -1;
  return fieldOf(*calendar, which).value_or(-1);
}

}  // namespace

std::optional<Calendar> Calendar::named(const std::string& timeZoneID) {
  // Here the zone is only inspected and no calendar adopts it, so the unique_ptr has to free it.
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneID)));
  // ICU answers an unknown identifier with its "Etc/Unknown" zone rather than with an error.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
  return Calendar(timeZoneID);
}

std::optional<Platform::Date> Calendar::date(int atHour, int atMinute, int atSecond,
                                             const Platform::Date& dayOf) const {
  const auto calendar = calendarAt(timeZoneID_, dayOf);
  if (!calendar) return std::nullopt;
  // The calendar already stands on the day of `dayOf`, so setting only the time keeps that day.
  // ICU calendars are lenient by default: hour 24 rolls into the next day instead of failing, so
  // range checks belong to the caller.
  calendar->set(UCAL_HOUR_OF_DAY, atHour);
  calendar->set(UCAL_MINUTE, atMinute);
  calendar->set(UCAL_SECOND, atSecond);
  // Without this the fraction of a second in `dayOf` would carry over into the result.
  calendar->set(UCAL_MILLISECOND, 0);
  return timeOf(*calendar);
}

int Calendar::hour(const Platform::Date& date) const {
  return field(timeZoneID_, date, UCAL_HOUR_OF_DAY);
}

int Calendar::minute(const Platform::Date& date) const {
  return field(timeZoneID_, date, UCAL_MINUTE);
}

std::optional<int> Calendar::weekday(const Platform::Date& date) const {
  const auto calendar = calendarAt(timeZoneID_, date);
  if (!calendar) return std::nullopt;
  // ICU happens to number the days as this type does; the one conversion stays written out.
  const std::optional<int> day = fieldOf(*calendar, UCAL_DAY_OF_WEEK);
  if (!day) return std::nullopt;
  // UCAL_SUNDAY is 1, so Monday, 2 in ICU, gives 2 - 1 + 1 = 2.
  return *day - UCAL_SUNDAY + 1;
}

std::optional<Calendar::Day> Calendar::day(const Platform::Date& date) const {
  const auto calendar = calendarAt(timeZoneID_, date);
  if (!calendar) return std::nullopt;
  const std::optional<int> year = fieldOf(*calendar, UCAL_YEAR);
  // ICU counts months from 0.
  const std::optional<int> month = fieldOf(*calendar, UCAL_MONTH);
  const std::optional<int> day = fieldOf(*calendar, UCAL_DATE);
  if (!year || !month || !day) return std::nullopt;
  // UCAL_JANUARY is 0, so March, 2 in ICU, gives 3.
  return Day{*year, *month - UCAL_JANUARY + 1, *day};
}

std::optional<Platform::Date> Calendar::addingDays(int days, const Platform::Date& date) const {
  const auto calendar = calendarAt(timeZoneID_, date);
  if (!calendar) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Moves the date field and not a fixed 86400 seconds, so 09:00 stays 09:00 even when a clock
  // change makes the day 23 or 25 hours long. Months roll over: one day after 31 January is 1
  // February.
  calendar->add(UCAL_DATE, days, status);
  if (U_FAILURE(status)) return std::nullopt;
  return timeOf(*calendar);
}

}  // namespace SceneCore
