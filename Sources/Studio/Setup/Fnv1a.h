#pragma once

#include <cstdint>
#include <string_view>

namespace Studio {

// The 64-bit FNV-1a hash of the bytes: quick, stable from build to build and across machines,
// and no defence against anyone who crafts a collision.
constexpr std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace Studio
