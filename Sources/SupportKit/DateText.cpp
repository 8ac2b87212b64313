/*
 * Formats dates as UTC text in three patterns. moment() splits a count of milliseconds into
 * calendar fields and a millisecond part, and format() prints them. The two patterns without
 * milliseconds go through wholeSecond(), which floors the date first.
 */
#include "SupportKit/DateText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace SupportKit::DateText {

namespace {

// From the Unix epoch to 1 January 2001 UTC, where the dates' seconds start.
constexpr std::int64_t referenceDateInUnixSeconds = 978'307'200;

struct Moment {
  std::tm fields{};
  int milliseconds = 0;
};

Moment moment(std::int64_t millisecondsSinceReference) {
  const std::int64_t unixMilliseconds =
      millisecondsSinceReference + referenceDateInUnixSeconds * 1000;
  std::int64_t wholeSeconds = unixMilliseconds / 1000;
  std::int64_t rest = unixMilliseconds % 1000;
  // Division rounds toward zero, so times before 1970 leave a negative rest: -250 ms gives second
  // 0 and rest -250, corrected to second -1 and 750 ms.
  if (rest < 0) {
    rest += 1000;
    wholeSeconds -= 1;
  }
  Moment result;
  const auto time = static_cast<std::time_t>(wholeSeconds);
  gmtime_r(&time, &result.fields);
  result.milliseconds = static_cast<int>(rest);
  return result;
}

Moment wholeSecond(Platform::Date date) {
  // floor() takes -0.5 back to second -1, where a bare cast would move it forward to 0.
  return moment(static_cast<std::int64_t>(std::floor(date.secondsSinceReferenceDate)) * 1000);
}

std::string format(const char* pattern, const Moment& m) {
  char text[40];
  // A pattern without the seventh conversion leaves the milliseconds unused, which snprintf
  // allows.
  const int length = std::snprintf(text, sizeof text, pattern, m.fields.tm_year + 1900,
                                   m.fields.tm_mon + 1, m.fields.tm_mday, m.fields.tm_hour,
                                   m.fields.tm_min, m.fields.tm_sec, m.milliseconds);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string withMilliseconds(Platform::Date date) {
  return format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                moment(std::llround(date.secondsSinceReferenceDate * 1000)));
}

std::string seconds(Platform::Date date) {
  return format("%04d-%02d-%02dT%02d:%02d:%02dZ", wholeSecond(date));
}

std::string basic(Platform::Date date) {
  return format("%04d%02d%02dT%02d%02d%02dZ", wholeSecond(date));
}

}  // namespace SupportKit::DateText
