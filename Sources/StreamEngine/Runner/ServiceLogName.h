#pragma once

#include <string>

#include "Platform/Time/Date.h"

namespace StreamEngine {

// The run name a service's log is opened under: the service name, a space and the moment in
// UTC as "2025-03-02T093000Z" (hyphens in the date, nothing between the parts of the time).
std::string serviceLogRun(const std::string& service, Platform::Date at);

}  // namespace StreamEngine
