#pragma once

#include <string>
#include <string_view>

namespace InputKit {

// A source's name as read from one slot of the bridge's listing: the bytes up to the first zero,
// at most `longest`. A name the bridge cut at that length loses its incomplete last character,
// and every ill-formed sequence becomes U+FFFD: names come from any sender, and the text goes on
// into the studio's JSON, which takes only valid UTF-8.
std::string ndiSourceName(std::string_view slot, std::size_t longest);

}  // namespace InputKit
