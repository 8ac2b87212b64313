#include "Pellora/InternetTime.h"

#include <cstdint>

namespace Pellora {

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

int decimalDigits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t index = at; index < at + count; ++index) {
    const char c = text[index];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<std::int64_t> unixDay(int year, int month, int day) {
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) {
    return std::nullopt;
  }
  return daysFromCivil(year, month, day);
}

std::optional<Platform::Date> internetDateTime(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS" then the zone.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || (text[10] != 'T') ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const int year = decimalDigits(text, 0, 4);
  const int month = decimalDigits(text, 5, 2);
  const int day = decimalDigits(text, 8, 2);
  const int hour = decimalDigits(text, 11, 2);
  const int minute = decimalDigits(text, 14, 2);
  const int second = decimalDigits(text, 17, 2);
  const auto days = unixDay(year, month, day);
  if (!days || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const std::string_view zone = text.substr(19);
  int offsetMinutes = 0;
  if (zone != "Z") {
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
      return std::nullopt;
    }
    const int zoneHours = decimalDigits(zone, 1, 2);
    const int zoneMinutes = decimalDigits(zone, 4, 2);
    if (zoneHours < 0 || zoneHours > 23 || zoneMinutes < 0 || zoneMinutes > 59) {
      return std::nullopt;
    }
    offsetMinutes = (zone[0] == '+' ? 1 : -1) * (zoneHours * 60 + zoneMinutes);
  }
  const std::int64_t unixSeconds =
      *days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return Platform::Date::fromUnixSeconds(static_cast<double>(unixSeconds));
}

}  // namespace Pellora
