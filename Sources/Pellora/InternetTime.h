#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Pellora {

// An internet date-time (RFC 3339): "2026-12-14T08:00:00Z" or "2026-12-14T08:00:00+01:00",
// with the date, the time and the zone in full and nothing else; nothing for any other text.
std::optional<Platform::Date> internetDateTime(std::string_view text);

// The number written by the `count` decimal digits at `at`, or -1 when any is not a digit or the
// text ends before them.
int decimalDigits(std::string_view text, std::size_t at, std::size_t count);

// Days from 1970-01-01 to that day of the Gregorian calendar; nothing for a day the calendar
// lacks (month 13, 30 February, 29 February of a common year).
std::optional<std::int64_t> unixDay(int year, int month, int day);

}  // namespace Pellora
