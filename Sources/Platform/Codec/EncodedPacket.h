#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// One unit of encoded media (an H.264 access unit or a raw AAC frame) with its times in the
// encoder's ticks.
struct EncodedPacket {
  std::vector<std::uint8_t> bytes;
  std::int64_t pts = 0;       // presentation time
  std::int64_t dts = 0;       // decoding time
  std::int64_t duration = 0;  // 0 when the encoder does not know it
  bool key = false;           // decodable without any earlier packet

  bool operator==(const EncodedPacket&) const = default;
};

}  // namespace Platform
