#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Studio {

// How dates are written for the person at this computer: in a locale's words and order (an ICU
// locale name such as "en_GB"), seen in a time zone (an IANA name; an unknown name counts as
// UTC).
struct DateWriting {
  std::string locale;
  // None: the computer's own zone (TZ, else /etc/localtime).
  std::optional<std::string> zone;

  // The person's own: the locale of LC_ALL, else LC_TIME, else LANG, and the computer's zone as
  // found now, the zone the studio's calendar is made in too, so that a time is written in the
  // zone it was worked out in.
  static DateWriting user();

  // The time of day as the locale writes it briefly, without a date: "9:41 AM", "09:41".
  std::string shortTime(Platform::Date date) const;
  // The weekday and the month in full with the day of the month, in the locale's order:
  // "Sunday, December 27", "Sunday 27 December", "Sonntag, 27. Dezember".
  std::string weekdayDayAndMonth(Platform::Date date) const;
  // The date alone in the locale's long form: "March 5, 2026", "5 March 2026".
  std::string longDate(Platform::Date date) const;
  // Exactly the fields an ICU skeleton names ("EEEEMMMMdjmm": weekday and month in full, the
  // day, the hour with AM or PM where the locale uses them, the minute), in the locale's order
  // and words.
  std::string fields(std::string_view skeleton, Platform::Date date) const;
};

}  // namespace Studio
