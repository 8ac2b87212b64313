#pragma once

#include <optional>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Pellora {

// An internet date-time (RFC 3339): "2026-12-14T08:00:00Z" or "2026-12-14T08:00:00+01:00",
// with the date, the time and the zone in full and nothing else; nothing for any other text.
std::optional<Platform::Date> internetDateTime(std::string_view text);

}  // namespace Pellora
