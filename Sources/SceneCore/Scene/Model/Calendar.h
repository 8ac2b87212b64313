#pragma once

#include <optional>
#include <string>

#include "Platform/Time/Date.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The Gregorian calendar of one named time zone ("Europe/Berlin", "America/New_York", "UTC"),
// through ICU. A value: two calendars are equal when they name the same zone.
//
// Wall-clock times are resolved the way a person reading a clock expects: a time that the day
// skips (clocks going forward) becomes the next time that exists, the end of the gap; a time
// that the day has twice (clocks going back) is the first of the two. A moment that is not
// finite has no place in it: every question about one has no answer.
class Calendar {
 public:
  // The calendar of the zone with this identifier; absent when ICU knows no such zone.
  static std::optional<Calendar> named(const std::string& timeZoneID);

  const std::string& timeZoneID() const { return timeZoneID_; }

  // The moment of the given day at hour:minute:second of its wall clock; absent when the
  // calendar cannot find it.
  std::optional<Platform::Date> date(int atHour, int atMinute, int atSecond,
                                     const Platform::Date& dayOf) const;

  // The hour (0 to 23) and the minute of the wall clock at that moment.
  int hour(const Platform::Date& date) const;
  int minute(const Platform::Date& date) const;

  // The day of the week at that moment: 1 Sunday, 2 Monday, … 7 Saturday; absent when the
  // calendar cannot tell.
  std::optional<int> weekday(const Platform::Date& date) const;

  // A day of the calendar: its year, its month (1 to 12) and its day of the month (from 1).
  struct Day {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Day&) const = default;
  };
  // The calendar day at that moment; absent when the calendar cannot tell.
  std::optional<Day> day(const Platform::Date& date) const;

  // The same wall-clock time a number of days later (earlier when negative); absent when the
  // calendar cannot find it.
  std::optional<Platform::Date> addingDays(int days, const Platform::Date& date) const;

  friend bool operator==(const Calendar&, const Calendar&) = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("timeZoneID", &Calendar::timeZoneID_));
  }

 private:
  explicit Calendar(std::string timeZoneID) : timeZoneID_(std::move(timeZoneID)) {}

  std::string timeZoneID_;
};

}  // namespace SceneCore
