#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BrevaneLibrary {

// The name under which something the service names (a key such as "pack-" and a slug) is kept
// in a church's folder of items. Two different keys never share a name, not even on a file
// system that ignores letter case or unifies Unicode forms, and no name is ".", "..", empty,
// hidden, longer than `longestItemEntryName` bytes, or holds "/", a dot or a NUL: small letters,
// digits, "-" and "_" stand for themselves and every other byte is "%" and its two small
// hexadecimal digits. A key that would give an empty or over-long name is named by the start of
// that text, "~" (never part of the plain form) and the key's SHA-256 in small hexadecimal.
inline constexpr std::size_t longestItemEntryName = 160;
std::string itemEntryName(std::string_view key);

}  // namespace BrevaneLibrary
