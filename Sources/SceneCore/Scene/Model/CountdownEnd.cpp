/*
 * Checks a countdown's end and turns it into a moment. A duration is added to the start; a clock
 * time is looked up on the start's day through Calendar, moved to the next day if it has passed,
 * and then held to the 12-hour limit. The JSON form is left to CaseCoding.
 */
#include "SceneCore/Scene/Model/CountdownEnd.h"

#include "SceneCore/Scene/Model/Calendar.h"
#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

namespace {

bool isClockTime(const CountdownEnd::At& at) {
  return at.hour >= 0 && at.hour <= 23 && at.minute >= 0 && at.minute <= 59;
}

bool isDuration(std::int64_t seconds) { return seconds >= 1 && seconds <= CountdownEnd::longest; }

}  // namespace

bool CountdownEnd::isValid() const {
  if (const auto* after = std::get_if<After>(&value)) return isDuration(after->seconds);
  return isClockTime(std::get<At>(value));
}

std::optional<Platform::Date> CountdownEnd::end(const Platform::Date& from,
                                                const Calendar& calendar) const {
  if (const auto* after = std::get_if<After>(&value)) {
    if (!isDuration(after->seconds)) return std::nullopt;
    return from.advanced(static_cast<double>(after->seconds));
  }
  const At& at = std::get<At>(value);
  // Tested before the casts below, so the 64-bit values are known to fit an int.
  if (!isClockTime(at)) return std::nullopt;
  const int hour = static_cast<int>(at.hour);
  const int minute = static_cast<int>(at.minute);
  std::optional<Platform::Date> candidate = calendar.date(hour, minute, 0, from);
  if (!candidate) return std::nullopt;
  if (*candidate < from) {
    // Started within the wanted minute itself: the countdown is over at once.
    if (calendar.hour(from) == hour && calendar.minute(from) == minute) return from;
    // Starting at 23:00 with an end of 01:00, today's 01:00 has passed, so tomorrow's is taken,
    // 7200 seconds ahead.
    if (auto tomorrow = calendar.addingDays(1, *candidate)) candidate = tomorrow;
  }
  // The limit is inclusive: from 08:00 on an ordinary day, 20:00 is exactly 43200 seconds ahead
  // and accepted, while 20:01 gives no end.
  if (candidate->seconds(from) <= static_cast<double>(longest)) return candidate;
  return std::nullopt;
}

StreamBase::Json CountdownEnd::encode() const { return StreamBase::CaseCoding::encode(*this); }

CountdownEnd CountdownEnd::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<CountdownEnd>(decoder);
}

}  // namespace SceneCore
