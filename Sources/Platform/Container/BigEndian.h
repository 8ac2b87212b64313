#pragma once

#include <cstdint>

namespace Platform {

// Numbers stored most significant byte first, as MPEG-4 boxes store them.
inline std::uint32_t readBigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

inline std::uint64_t readBigEndian64(const std::uint8_t* bytes) {
  return (std::uint64_t{readBigEndian32(bytes)} << 32) | readBigEndian32(bytes + 4);
}

}  // namespace Platform
