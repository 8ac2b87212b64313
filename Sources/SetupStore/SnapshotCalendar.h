#pragma once

#include <optional>
#include <string>

#include "Platform/Time/Date.h"

namespace SetupStore::SnapshotCalendar {

// The dates of snapshots as people in the church's time zone (an IANA name; an unknown name
// counts as UTC) see them, by ICU's Gregorian calendar and its zone data.

// "Sunday 2 Mar, 09:05": the English weekday, the day of the month, the English month's
// abbreviation, the hour from 00 to 23 and the minute.
std::string personDate(Platform::Date date, const std::string& timeZone);

// The start of the date's day, when that day is a Sunday; nothing on other days.
std::optional<Platform::Date> sundayStart(Platform::Date date, const std::string& timeZone);

}  // namespace SetupStore::SnapshotCalendar
