// The names of the part files of a recording.
#include <unicode/brkiter.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/Volume.h"
#include "Platform/Time/HostTimeZone.h"

namespace OutputKit {

namespace {

// What the longest file derived from a part's name adds to it: the hidden marker of a part
// without pictures, "." + file name + ".nothing-recorded".
constexpr std::string_view hiddenPrefix = ".";
constexpr std::string_view extension = ".mp4";
constexpr std::string_view longestSuffix = ".nothing-recorded";
// Room kept for part numbers and counters up to 9999, so that every part of a run keeps the
// same name; larger ones take their room from the name.
constexpr std::string_view widestPart = " part 9999";
constexpr std::string_view widestCounter = " 9999";
// Where the search for a free counter stops: a folder whose names cannot be looked up at all
// counts every one as taken, and its last candidate then fails to open with the reason.
constexpr int largestCounter = 9999;
constexpr std::int64_t usualNameLimit = 255;

bool isLineBreak(UChar32 scalar) {
  return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
         scalar == 0x2029;
}

// Would end the name at a folder or, for NUL, cut the path short.
bool breaksPaths(UChar32 scalar) {
  return scalar == '/' || scalar == ':' || scalar == '\\' || scalar == 0;
}

bool isBlank(UChar32 scalar) { return scalar == '\t' || u_charType(scalar) == U_SPACE_SEPARATOR; }

std::unique_ptr<icu::BreakIterator> characters(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !iterator) return nullptr;
  iterator->setText(text);
  return iterator;
}

// Each character (a whole grapheme) that begins with a line break or holds a character that
// breaks paths becomes "-".
icu::UnicodeString cleaned(const icu::UnicodeString& name) {
  const auto iterator = characters(name);
  if (!iterator) return name;
  icu::UnicodeString result;
  for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
       start = end, end = iterator->next()) {
    bool replaced = isLineBreak(name.char32At(start));
    for (int32_t at = start; at < end && !replaced; at = name.moveIndex32(at, 1)) {
      replaced = breaksPaths(name.char32At(at));
    }
    if (replaced) {
      result.append(u'-');
    } else {
      result.append(name, start, end - start);
    }
  }
  return result;
}

icu::UnicodeString trimmed(const icu::UnicodeString& text) {
  int32_t start = 0;
  int32_t end = text.length();
  while (start < end && isBlank(text.char32At(start))) start = text.moveIndex32(start, 1);
  while (end > start && isBlank(text.char32At(text.moveIndex32(end, -1)))) {
    end = text.moveIndex32(end, -1);
  }
  return icu::UnicodeString(text, start, end - start);
}

std::string utf8(const icu::UnicodeString& text) {
  std::string bytes;
  text.toUTF8String(bytes);
  return bytes;
}

// The longest run of whole characters from the start whose UTF-8 form fits the budget.
std::string cutToFit(const icu::UnicodeString& name, std::int64_t budget) {
  std::string whole = utf8(name);
  if (static_cast<std::int64_t>(whole.size()) <= budget) return whole;
  const auto iterator = characters(name);
  if (!iterator) return {};
  int32_t kept = 0;
  std::int64_t bytes = 0;
  for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
       start = end, end = iterator->next()) {
    bytes += static_cast<std::int64_t>(utf8(icu::UnicodeString(name, start, end - start)).size());
    if (bytes > budget) break;
    kept = end;
  }
  return utf8(trimmed(icu::UnicodeString(name, 0, kept)));
}

std::string formatted(Platform::Date date, const std::optional<std::string>& timeZone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy-MM-dd HH.mm.ss"),
                               icu::Locale("en_US_POSIX"), status);
  std::unique_ptr<icu::TimeZone> zone =
      timeZone ? std::unique_ptr<icu::TimeZone>(
                     icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZone)))
               : Platform::hostTimeZone();
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), status);
  if (U_FAILURE(status)) return "0000-00-00 00.00.00";
  format.adoptCalendar(calendar.release());
  icu::UnicodeString text;
  format.format(date.unixSeconds() * 1000.0, text);
  return utf8(text);
}

}  // namespace

std::filesystem::path RecordingPlan::fileURL(std::string_view run, int part, Platform::Date date,
                                             const std::filesystem::path& recordings,
                                             const std::optional<std::string>& timeZone,
                                             const Exists& exists) {
  icu::UnicodeString name = trimmed(cleaned(icu::UnicodeString::fromUTF8(
      icu::StringPiece(run.data(), static_cast<int32_t>(run.size())))));
  if (name.isEmpty()) name = u"Service";
  const std::string partSuffix = part >= 2 ? " part " + std::to_string(part) : "";
  const std::string stamp = " " + formatted(date, timeZone);
  const std::int64_t nameLimit =
      Platform::Volume::nameLimit(Platform::Volume::nearestFolder(recordings))
          .value_or(usualNameLimit);

  // The file for a counter (none for 1), its name cut to leave room for all that follows it.
  std::int64_t cutFor = -1;
  std::string fitted;
  const auto file = [&](int counter) {
    const std::string counterSuffix = counter >= 2 ? " " + std::to_string(counter) : "";
    const std::size_t fixed = hiddenPrefix.size() + stamp.size() +
                              std::max(widestPart.size(), partSuffix.size()) +
                              std::max(widestCounter.size(), counterSuffix.size()) +
                              extension.size() + longestSuffix.size();
    const std::int64_t budget = nameLimit - static_cast<std::int64_t>(fixed);
    if (budget != cutFor) {
      cutFor = budget;
      fitted = cutToFit(name, budget);
      if (fitted.empty()) fitted = "Service";
    }
    return recordings / (fitted + stamp + partSuffix + counterSuffix + std::string(extension));
  };
  const Exists& taken = exists ? exists : Exists([](const std::filesystem::path& path) {
    return Platform::PosixFileSystem::shared().exists(path);
  });
  std::filesystem::path candidate = file(1);
  for (int counter = 2; counter <= largestCounter && taken(candidate); ++counter) {
    candidate = file(counter);
  }
  return candidate;
}

}  // namespace OutputKit
