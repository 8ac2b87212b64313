#pragma once

#include <string>

#include "Platform/Time/Date.h"

namespace SupportKit::DateText {

// ISO 8601 texts of a date in UTC, as the diagnostic files write them.

// "2025-01-05T10:15:30.250Z": always 24 characters, to the nearest millisecond.
std::string withMilliseconds(Platform::Date date);

// "2025-01-05T10:15:30Z": whole seconds, the fraction cut off.
std::string seconds(Platform::Date date);

// "20250105T101530Z": the basic form without separators, whole seconds.
std::string basic(Platform::Date date);

}  // namespace SupportKit::DateText
