#pragma once

#include <string>

namespace LocalServices {

// Now, as the web services write a time: "2026-12-20T09:30:00Z".
std::string utcTimeNow();

}  // namespace LocalServices
