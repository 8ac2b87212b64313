#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The absolute address that `reference` names when it is read against the absolute address
// `base`, by the reference resolution of RFC 3986: an absolute reference stays as it is, "/x"
// keeps the base's scheme and host, "x" replaces the base's last path segment. Nothing when the
// base or the reference cannot be read.
std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference);

}  // namespace Platform
