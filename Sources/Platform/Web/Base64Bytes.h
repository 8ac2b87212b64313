#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

// The bytes of standard base64 text (RFC 4648 alphabet, "=" padding, no line breaks), as the
// DevTools protocol carries pictures. None for any other byte, a misplaced "=", or a length
// that is not a whole number of 4-character groups.
std::optional<std::vector<std::uint8_t>> base64Bytes(std::string_view text);

}  // namespace Platform
