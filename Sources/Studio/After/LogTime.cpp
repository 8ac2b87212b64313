/*
 * Reads log time stamps strictly from left to right with a shared cursor: small readers move it
 * past what they accept, and the two entry points refuse anything left over. The fields are first
 * collected as plain numbers, then checked for range and turned into a moment in UTC. The first
 * mismatch yields nothing rather than a partial time.
 */
#include "Studio/After/LogTime.h"

#include <chrono>
#include <cstddef>

namespace Studio::LogTime {

namespace {

// Reads `count` ASCII digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
  // The first test keeps the unsigned subtraction from wrapping round. `at` moves only after all
  // the digits are read, so a failure leaves it where it was.
  if (at > text.size() || text.size() - at < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += count;
  return value;
}

bool literal(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

// The moment of a checked calendar date and time of day in UTC.
std::optional<Platform::Date> utc(int year, int month, int day, int hour, int minute, int second) {
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // `ok()` takes account of month lengths and leap years. The time fields cannot be negative,
  // since `digits` accepts no sign, so upper limits are enough. A leap second written as 60 is
  // refused.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Days count from 1970-01-01, so 1970-01-02T00:00:01 gives 1 * 86,400 + 1 = 86,401.
  const auto days = std::chrono::sys_days(date).time_since_epoch().count();
  const double unixSeconds =
      static_cast<double>(days) * 86'400.0 + hour * 3'600.0 + minute * 60.0 + second;
  return Platform::Date::fromUnixSeconds(unixSeconds);
}

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "yyyy-MM-ddT" then the time, its parts separated by colons when `separated`.
std::optional<Fields> dateAndTime(std::string_view text, std::size_t& at, bool separated) {
  auto year = digits(text, at, 4);
  if (!year || !literal(text, at, '-')) return std::nullopt;
  auto month = digits(text, at, 2);
  if (!month || !literal(text, at, '-')) return std::nullopt;
  auto day = digits(text, at, 2);
  if (!day || !literal(text, at, 'T')) return std::nullopt;
  auto hour = digits(text, at, 2);
  if (!hour || (separated && !literal(text, at, ':'))) return std::nullopt;
  auto minute = digits(text, at, 2);
  if (!minute || (separated && !literal(text, at, ':'))) return std::nullopt;
  auto second = digits(text, at, 2);
  if (!second) return std::nullopt;
  return Fields{*year, *month, *day, *hour, *minute, *second};
}

}  // namespace

std::optional<Platform::Date> fileStamp(std::string_view text) {
  std::size_t at = 0;
  const auto f = dateAndTime(text, at, false);
  if (!f || !literal(text, at, 'Z')) return std::nullopt;
  if (at < text.size()) {
    // The dash needs at least one digit after it: "-2" passes, a bare "-" does not.
    if (!literal(text, at, '-') || at == text.size()) return std::nullopt;
    for (; at < text.size(); ++at) {
      if (text[at] < '0' || text[at] > '9') return std::nullopt;
    }
  }
  return utc(f->year, f->month, f->day, f->hour, f->minute, f->second);
}

std::optional<Platform::Date> lineTime(std::string_view text) {
  std::size_t at = 0;
  const auto f = dateAndTime(text, at, true);
  if (!f || !literal(text, at, '.')) return std::nullopt;
  // Each digit weighs a tenth of the one before: "345" adds 0.3, 0.04 and 0.005.
  double fraction = 0;
  double scale = 0.1;
  const std::size_t fractionStart = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    fraction += (text[at] - '0') * scale;
    scale /= 10;
  }
  // Refuses an empty fraction, and also a text that ends here, which keeps `text[at]` below within
  // bounds.
  if (at == fractionStart || at >= text.size()) return std::nullopt;
  int offsetSeconds = 0;
  if (text[at] == 'Z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto hours = digits(text, at, 2);
    const auto minutes = digits(text, at, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    offsetSeconds = sign * (*hours * 3'600 + *minutes * 60);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const auto whole = utc(f->year, f->month, f->day, f->hour, f->minute, f->second);
  if (!whole) return std::nullopt;
  // A positive offset means the written time is ahead of UTC, so it is subtracted: 00:30:00.5+0100
  // becomes 23:30:00.5Z of the day before.
  return whole->advanced(fraction - offsetSeconds);
}

}  // namespace Studio::LogTime
