#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The text's first `count` user-perceived characters (grapheme clusters), so that an emoji
// sequence or a letter with its combining marks is kept or dropped whole. Bytes that are not
// UTF-8 become U+FFFD.
std::string leadingGraphemes(std::string_view utf8, std::size_t count);

}  // namespace Platform
