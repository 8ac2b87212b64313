#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Log/Logger.h"

namespace Pellora::AccountLog {

inline constexpr std::string_view subsystem = "com.brevane.stream";
inline constexpr std::string_view category = "account";

// The account code's log; every message passes the app's redaction.
const Platform::Logger& logger();

// "<route> failed: status <status or none>, code <code or none>" at error level.
void failure(std::string_view route, std::optional<int> status,
             const std::optional<std::string>& code);

}  // namespace Pellora::AccountLog
