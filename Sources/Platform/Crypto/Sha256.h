#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// The SHA-256 digest (FIPS 180-4) of exactly the given bytes.
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

// The digest of the bytes as lower-case hexadecimal (64 digits).
std::string sha256Hex(std::string_view bytes);

}  // namespace Platform
