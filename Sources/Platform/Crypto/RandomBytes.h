#pragma once

#include <cstdint>
#include <span>

namespace Platform {

// Fills the bytes from the system's cryptographic random number generator (OpenSSL's, seeded
// by the kernel). A generator that cannot give bytes means the system itself is broken, so
// the program stops then.
void fillRandomBytes(std::span<std::uint8_t> bytes);

}  // namespace Platform
