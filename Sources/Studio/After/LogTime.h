#pragma once

#include <optional>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Studio::LogTime {

// The two forms of a moment in UTC that service logs carry, read by hand so that no locale or
// zone of this computer takes part. Every field must be in range (no 30 February, no hour 24);
// anything else reads as nothing.

// A log file's stamp, "2024-03-10T093012Z": dashes in the date, nothing between the parts of
// the time, whole seconds. A log opened a second time by one process carries "-" and a number
// after it ("2024-03-10T093012Z-2"), which is accepted and ignored.
std::optional<Platform::Date> fileStamp(std::string_view text);

// A line's time, "2024-03-10T09:30:12.345Z": colons in the time and a fraction of a second,
// which must be there (one digit or more), then "Z" or an offset without a separator ("+0100").
std::optional<Platform::Date> lineTime(std::string_view text);

}  // namespace Studio::LogTime
