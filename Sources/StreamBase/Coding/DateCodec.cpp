/*
 * Writes a date as UTC text in whole seconds and reads the same fixed form back. Writing checks
 * the range first, then splits the seconds into calendar fields. Reading checks the shape, parses
 * the fields and converts them to seconds, then compares the normalised fields with the parsed
 * ones to catch impossible dates.
 */
#include "StreamBase/Coding/DateCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "StreamBase/Coding/EncodingError.h"

namespace StreamBase {

namespace {

// 0001-01-01T00:00:00Z and 10000-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr double earliestUnixSecond = -62'135'596'800;
constexpr double endOfYear9999 = 253'402'300'800;

bool isDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Expects digits only, which the shape check ensures; at most four are passed, so the int cannot
// overflow.
int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

Json Codec<Platform::Date>::encode(Platform::Date date) {
  // Floor rather than a cast, so times before 1970 also go toward the past: -0.5 becomes -1,
  // written 1969-12-31T23:59:59Z.
  const double unixSeconds = std::floor(date.unixSeconds());
  // The negated range also refuses NaN, which fails every comparison. It keeps the year within
  // four digits.
  if (!(unixSeconds >= earliestUnixSecond && unixSeconds < endOfYear9999)) {
    throw EncodingError("Unable to encode a date outside the years 1 to 9999 in JSON.");
  }
  const auto time = static_cast<std::time_t>(unixSeconds);
  std::tm fields{};
  gmtime_r(&time, &fields);
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ",
                                   fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                                   fields.tm_hour, fields.tm_min, fields.tm_sec);
  return Json(std::string(text, static_cast<std::size_t>(length)));
}

Platform::Date Codec<Platform::Date>::decode(const Decoder& decoder) {
  const std::string text = decoder.string();
  const std::string_view t = text;
  // YYYY-MM-DDTHH:MM:SSZ
  const bool shaped = t.size() == 20 && t[4] == '-' && t[7] == '-' && t[10] == 'T' &&
                      t[13] == ':' && t[16] == ':' && t[19] == 'Z' && isDigits(t.substr(0, 4)) &&
                      isDigits(t.substr(5, 2)) && isDigits(t.substr(8, 2)) &&
                      isDigits(t.substr(11, 2)) && isDigits(t.substr(14, 2)) &&
                      isDigits(t.substr(17, 2));
  std::tm fields{};
  if (shaped) {
    // A tm counts years from 1900 and months from 0, so 2025-01 is held as 125 and 0.
    fields.tm_year = number(t.substr(0, 4)) - 1900;
    fields.tm_mon = number(t.substr(5, 2)) - 1;
    fields.tm_mday = number(t.substr(8, 2));
    fields.tm_hour = number(t.substr(11, 2));
    fields.tm_min = number(t.substr(14, 2));
    fields.tm_sec = number(t.substr(17, 2));
  }
  // timegm normalises out-of-range fields (a 31st of April becomes the 1st of May): a date
  // reads only when it comes back unchanged.
  std::tm normalised = fields;
  // The result is not tested for -1, since that is also the valid second 1969-12-31T23:59:59Z; the
  // field comparison decides instead.
  const std::time_t time = shaped ? timegm(&normalised) : 0;
  // Year 0000 has the right shape but is refused here.
  const bool valid = shaped && fields.tm_year >= 1 - 1900 && normalised.tm_year == fields.tm_year &&
                     normalised.tm_mon == fields.tm_mon && normalised.tm_mday == fields.tm_mday &&
                     normalised.tm_hour == fields.tm_hour && normalised.tm_min == fields.tm_min &&
                     normalised.tm_sec == fields.tm_sec;
  decoder.require(valid, "Expected date string to be ISO8601-formatted.");
  return Platform::Date::fromUnixSeconds(static_cast<double>(time));
}

}  // namespace StreamBase
