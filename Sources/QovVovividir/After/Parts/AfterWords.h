#pragma once

#include <string>

#include "Platform/Time/Date.h"

// How the After screens and the clip-sending screens word days, times and lengths. Days and
// times are written in the person's locale and the computer's zone, as every date the studio
// shows is; lengths in English words. Plain functions, any thread.
namespace QovVovividir::AfterWords {

// The month in full and the day of the month: "March 5".
std::string day(Platform::Date date);
// The weekday and the month in full with the day of the month: "Sunday, March 5".
std::string longDay(Platform::Date date);
// The hour and two-digit minutes as the locale writes them, with AM or PM where it uses them:
// "10:30 AM".
std::string time(Platform::Date date);
// The time, a space and one day word: "today" for a time on the day of `now` until 16:59,
// "tonight" for one from 17:00 on that day, "yesterday" for one on the day before, "on" and the
// day ("on March 3") for one on an earlier day, and "tomorrow" for a time on any later day. A
// time that has passed is never called tomorrow.
std::string until(Platform::Date date, Platform::Date now);
// Hours, minutes and, with `showSeconds`, seconds in words, each left out when 0: "1 hour 2
// minutes 5 seconds". The length goes to the nearest whole second, or without seconds to the
// nearest whole minute, halves away from zero; "0 seconds", or "under a minute", when nothing
// is left. A length that is not a finite number counts as 0, a huge one as the longest the
// words can hold.
std::string length(double seconds, bool showSeconds);

}  // namespace QovVovividir::AfterWords
