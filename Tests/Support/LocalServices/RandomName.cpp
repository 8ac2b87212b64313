/*
 * Writes 16 random bytes as hexadecimal digits after the prefix.
 */
#include "LocalServices/RandomName.h"

#include <array>
#include <cstdint>

#include "Platform/Crypto/RandomBytes.h"

namespace LocalServices {

std::string randomName(const std::string& prefix) {
  std::array<std::uint8_t, 16> bytes{};
  Platform::fillRandomBytes(bytes);
  constexpr char digits[] = "0123456789abcdef";
  std::string name = prefix + "-";
  for (const std::uint8_t byte : bytes) {
    // The high four bits come first, so the byte 0xa7 adds "a7", and a small one such as 0x05
    // keeps its leading zero.
    name += digits[byte >> 4];
    name += digits[byte & 15];
  }
  return name;
}

}  // namespace LocalServices
