#pragma once

#include <string>
#include <string_view>

namespace BrevaneLibrary {

// Whether the data's SHA-256 is the hexadecimal digest the server gave, in either letter case.
bool matchesDigest(std::string_view data, std::string_view sha256);

}  // namespace BrevaneLibrary
