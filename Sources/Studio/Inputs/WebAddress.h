#pragma once

#include <optional>
#include <string_view>

#include "Platform/Files/Url.h"

namespace Studio {

// The web address the operator typed: trimmed, "https://" put in front when it names no
// scheme, and kept only when it is an http or https address whose host holds a ".". None for
// anything else.
std::optional<Platform::Url> webAddress(std::string_view typed);

}  // namespace Studio
