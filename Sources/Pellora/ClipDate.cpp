#include <cstdint>

#include "Pellora/ClipAnswers.h"

namespace Pellora {

namespace {

// Reads exactly `width` decimal digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t width) {
  if (text.size() < at + width) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += width;
  return value;
}

bool take(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t daysSinceUnixEpoch(int year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<Platform::Date> ClipAnswers::date(std::string_view text) {
  std::size_t at = 0;
  const auto year = digits(text, at, 4);
  if (!year || !take(text, at, '-')) return std::nullopt;
  const auto month = digits(text, at, 2);
  if (!month || !take(text, at, '-') || *month < 1 || *month > 12) return std::nullopt;
  const auto day = digits(text, at, 2);
  if (!day || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
  double seconds = static_cast<double>(daysSinceUnixEpoch(*year, *month, *day)) * 86400;
  if (at == text.size()) return Platform::Date::fromUnixSeconds(seconds);

  if (!take(text, at, 'T')) return std::nullopt;
  const auto hour = digits(text, at, 2);
  if (!hour || *hour > 23 || !take(text, at, ':')) return std::nullopt;
  const auto minute = digits(text, at, 2);
  if (!minute || *minute > 59 || !take(text, at, ':')) return std::nullopt;
  const auto second = digits(text, at, 2);
  if (!second || *second > 59) return std::nullopt;
  seconds += *hour * 3600 + *minute * 60 + *second;
  if (take(text, at, '.')) {
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (scale == 1'000'000'000) return std::nullopt;  // more than nine digits
      fraction = fraction * 10 + (text[at] - '0');
      scale *= 10;
      ++at;
    }
    if (scale == 1) return std::nullopt;
    seconds += static_cast<double>(fraction) / static_cast<double>(scale);
  }
  if (!take(text, at, 'Z') || at != text.size()) return std::nullopt;
  return Platform::Date::fromUnixSeconds(seconds);
}

}  // namespace Pellora
