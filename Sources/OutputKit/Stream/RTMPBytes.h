#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace OutputKit {

// A byte string of the RTMP wire: payloads, chunks, handshake blocks.
using Bytes = std::vector<std::uint8_t>;

// Appends the low 24 bits of the value as three bytes, most significant first.
inline void appendBigEndian24(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 16));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

// Appends the value as four bytes, most significant first.
inline void appendBigEndian32(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 24));
  appendBigEndian24(bytes, value);
}

// The bytes read as one big-endian number; 0 for none. Callers pass at most 8 bytes.
inline std::uint64_t bigEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (const std::uint8_t byte : bytes) value = (value << 8) | byte;
  return value;
}

}  // namespace OutputKit
