#pragma once

#include <string_view>

namespace LocalServices {

// The one user and church the stand-in services know. The publishable key is a fixed test
// value, not a secret: the hosted service's real key is public too, and nothing here checks it.
inline constexpr std::string_view userID = "local-volunteer";
inline constexpr std::string_view email = "volunteer@tessary.local";
inline constexpr std::string_view churchID = "local-test-church";
inline constexpr std::string_view churchName = "Local Test Church";
inline constexpr std::string_view publishableKey = "pk_local_tessary_stand_in";

}  // namespace LocalServices
