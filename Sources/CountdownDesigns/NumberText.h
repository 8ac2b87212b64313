#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CountdownDesigns {

// From this many remaining seconds (100 minutes) on, minutes and seconds give way to hours and
// minutes, in the numbers and in their labels.
inline constexpr std::int64_t hoursFrom = 6000;

// The digits of a number format for whole remaining seconds: "mm" and "ss" (minutes and seconds,
// hours and minutes from 100 minutes on, two digits each), "sec" (all seconds, at least two
// digits), "clock" (s, m:ss or h:mm:ss); any other format writes the seconds as they are.
std::string numberText(std::string_view format, std::int64_t remaining);

// A fixed label as shown: from 100 minutes on, "minutes" (in any capitals) reads "Hours" and
// "seconds" reads "Minutes"; every other label is shown unchanged.
std::string shownLabel(const std::string& label, std::int64_t remaining);

}  // namespace CountdownDesigns
