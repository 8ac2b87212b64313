/*
 * Turns dates and lengths into words. The date functions hand a pattern of fields to the user's
 * date writer, and until adds a day word to the time after comparing calendar days in the host's
 * calendar. length rounds first and splits into units afterwards, so a rounded-up part carries
 * into the next unit.
 */
#include "QovVovividir/After/Parts/AfterWords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "StreamEngine/Runner/HostCalendar.h"
#include "Studio/Session/DateWriting.h"

namespace QovVovividir::AfterWords {

namespace {

// The longest length written, in seconds: every whole number up to it is exact as a double,
// and its count of seconds, or of minutes times 60, fits a signed 64-bit integer.
constexpr double longest = 9'007'199'254'740'992.0;  // 2^53

// The finite check and the clamp come before the casts, because converting a double outside the
// integer's range is undefined.
std::int64_t wholeSeconds(double seconds, bool showSeconds) {
  if (!std::isfinite(seconds)) return 0;
  const double bounded = std::clamp(seconds, -longest, longest);
  // std::round takes halves away from zero.
  if (showSeconds) return static_cast<std::int64_t>(std::round(bounded));
  // 90 seconds are 1.5 minutes, which round to 2 and come back as 120 seconds.
  return static_cast<std::int64_t>(std::round(bounded / 60)) * 60;
}

std::string counted(std::int64_t count, std::string_view word) {
  std::string text = std::to_string(count) + " " + std::string(word);
  if (count != 1) text += "s";
  return text;
}

}  // namespace

std::string day(Platform::Date date) { return Studio::DateWriting::user().fields("MMMMd", date); }

std::string longDay(Platform::Date date) {
  return Studio::DateWriting::user().fields("EEEEMMMMd", date);
}

std::string time(Platform::Date date) { return Studio::DateWriting::user().fields("jmm", date); }

std::string until(Platform::Date date, Platform::Date now) {
  const SceneCore::Calendar calendar = StreamEngine::hostCalendar();
  const auto dayOfDate = calendar.day(date);
  // The first test keeps two days that could not be worked out from counting as the same day.
  if (dayOfDate && dayOfDate == calendar.day(now)) {
    return time(date) + (calendar.hour(date) <= 16 ? " today" : " tonight");
  }
  if (date < now) {
    const std::optional<Platform::Date> dayBefore = calendar.addingDays(-1, now);
    // Without a day for either side this stays false, and a past time is worded with "on" and its
    // day.
    const bool yesterday = dayOfDate && dayBefore && dayOfDate == calendar.day(*dayBefore);
    return time(date) + (yesterday ? std::string(" yesterday") : " on " + day(date));
  }
  return time(date) + " tomorrow";
}

std::string length(double seconds, bool showSeconds) {
  const std::int64_t total = wholeSeconds(seconds, showSeconds);
  const std::int64_t hours = total / 3600;
  // For a total of 3725: 1 hour, 62 - 60 = 2 minutes and a rest of 5 seconds.
  const std::int64_t minutes = total / 60 - 60 * hours;
  const std::int64_t rest = showSeconds ? total % 60 : 0;
  std::string text;
  for (const auto& [count, word] : {std::pair<std::int64_t, std::string_view>{hours, "hour"},
                                    {minutes, "minute"},
                                    {rest, "second"}}) {
    // Skips negative counts as well as zeros. A negative length has no count above 0, so it ends
    // in the wording for an empty text below.
    if (count < 1) continue;
    if (!text.empty()) text += " ";
    text += counted(count, word);
  }
  if (text.empty()) return showSeconds ? "0 seconds" : "under a minute";
  return text;
}

}  // namespace QovVovividir::AfterWords
