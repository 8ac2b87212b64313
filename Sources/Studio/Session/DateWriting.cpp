#include "Studio/Session/DateWriting.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "Platform/Time/HostTimeZone.h"

namespace Studio {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; the C locale, which names no language, writes as ICU's POSIX
// English.
std::string icuLocaleName(std::string_view posix) {
  posix = posix.substr(0, posix.find_first_of(".@"));
  if (posix.empty() || posix == "C" || posix == "POSIX") return "en_US_POSIX";
  return std::string(posix);
}

std::string utf8(const icu::UnicodeString& text) {
  std::string bytes;
  text.toUTF8String(bytes);
  return bytes;
}

// The date in that format, in the writing's zone; the empty text when ICU cannot make the
// format (its data comes with the library, so only a broken installation lacks it).
std::string written(std::unique_ptr<icu::DateFormat> format, const std::optional<std::string>& zone,
                    Platform::Date date) {
  if (!format) return {};
  format->adoptTimeZone(zone ? icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*zone))
                             : Platform::hostTimeZone().release());
  icu::UnicodeString text;
  format->format(date.unixSeconds() * 1000.0, text);
  return utf8(text);
}

// ICU's own default zone is found once for the whole program; the host's zone is read anew.
std::optional<std::string> hostZone() {
  const std::unique_ptr<icu::TimeZone> zone = Platform::hostTimeZone();
  if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
  icu::UnicodeString name;
  zone->getID(name);
  return utf8(name);
}

}  // namespace

DateWriting DateWriting::user() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return {icuLocaleName(value), hostZone()};
  }
  return {icuLocaleName(""), hostZone()};
}

std::string DateWriting::shortTime(Platform::Date date) const {
  const icu::Locale where(locale.c_str());
  return written(std::unique_ptr<icu::DateFormat>(
                     icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, where)),
                 zone, date);
}

std::string DateWriting::longDate(Platform::Date date) const {
  const icu::Locale where(locale.c_str());
  return written(std::unique_ptr<icu::DateFormat>(
                     icu::DateFormat::createDateInstance(icu::DateFormat::kLong, where)),
                 zone, date);
}

std::string DateWriting::weekdayDayAndMonth(Platform::Date date) const {
  return fields("EEEEMMMMd", date);
}

std::string DateWriting::fields(std::string_view skeleton, Platform::Date date) const {
  const icu::Locale where(locale.c_str());
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(where, status));
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString pattern = patterns->getBestPattern(
      icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), skeleton.size())), status);
  if (U_FAILURE(status)) return {};
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, where, status);
  if (U_FAILURE(status)) return {};
  return written(std::move(format), zone, date);
}

}  // namespace Studio
