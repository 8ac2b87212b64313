#include "Studio/After/RecordingName.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <charconv>
#include <regex>

#include "Platform/Text/ValidText.h"
#include "Platform/Time/HostTimeZone.h"

namespace Studio {

namespace {

// Longer than any file name the system allows; also keeps the backtracking matcher's depth,
// which grows with the text, far from the stack's end for names from elsewhere.
constexpr std::size_t longestName = 1024;

// The pattern matches any byte but "\n" and "\r" in the run name; the other line breaks are
// left out here.
bool holdsLineBreak(std::string_view name) {
  for (std::string_view breakCharacter : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    if (name.find(breakCharacter) != std::string_view::npos) return true;
  }
  return false;
}

const std::regex& pattern() {
  static const std::regex compiled(
      R"((.*?) (\d{4}-\d{2}-\d{2} \d{2}\.\d{2}\.\d{2})(?: part (\d+))?(?: \d+)?)",
      std::regex::ECMAScript | std::regex::optimize);
  return compiled;
}

std::int64_t partNumber(const std::ssub_match& group) {
  if (!group.matched) return 1;
  std::int64_t number = 1;
  const auto [end, error] = std::from_chars(&*group.first, &*group.first + group.length(), number);
  if (error != std::errc{} || end != &*group.first + group.length()) return 1;
  return number;
}

}  // namespace

RecordingNameReader::RecordingNameReader(const std::optional<std::string>& timeZone) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(
      icu::UnicodeString(u"yyyy-MM-dd HH.mm.ss"), icu::Locale("en_US_POSIX"), status);
  std::unique_ptr<icu::TimeZone> zone =
      timeZone ? std::unique_ptr<icu::TimeZone>(
                     icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZone)))
               : Platform::hostTimeZone();
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), status);
  if (U_FAILURE(status)) return;
  // A repeated hour is read as its first occurrence; an hour the clocks skip is no time at all,
  // which a strict calendar refuses.
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  format->adoptCalendar(calendar.release());
  format->setLenient(false);
  format_ = std::move(format);
}

RecordingNameReader::~RecordingNameReader() = default;

std::optional<Platform::Date> RecordingNameReader::stamp(const std::string& text) {
  if (!format_) return std::nullopt;
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition position(0);
  const UDate milliseconds = format_->parse(unicode, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
    return std::nullopt;
  }
  return Platform::Date::fromUnixSeconds(milliseconds / 1000.0);
}

std::optional<RecordedServices::Name> RecordingNameReader::read(std::string_view name) {
  if (name.size() > longestName || holdsLineBreak(name)) return std::nullopt;
  const std::string text(name);
  if (Platform::validText(text) != text) return std::nullopt;
  std::smatch match;
  if (!std::regex_match(text, match, pattern())) return std::nullopt;
  const std::optional<Platform::Date> started = stamp(match[2].str());
  if (!started) return std::nullopt;
  return RecordedServices::Name{match[1].str(), match[2].str(), *started, partNumber(match[3])};
}

std::optional<RecordedServices::Name> RecordedServices::parse(
    std::string_view name, const std::optional<std::string>& timeZone) {
  return RecordingNameReader(timeZone).read(name);
}

}  // namespace Studio
