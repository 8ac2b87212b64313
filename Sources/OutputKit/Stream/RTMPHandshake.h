#pragma once

#include <cstddef>
#include <cstdint>

#include "OutputKit/Stream/RTMPBytes.h"

namespace OutputKit {

// The plain RTMP handshake of version 3: the client sends C0 (the version) with C1, the peer
// answers S0, S1 and S2, and the client echoes S1 as C2.
struct RTMPHandshake {
  static constexpr std::uint8_t version = 3;
  // The length of C1, S1, C2 and S2.
  static constexpr std::size_t size = 1536;
  // S0, S1 and S2: what the client waits for before its chunk stream begins.
  static constexpr std::size_t answer = 1 + 2 * size;

  // A fresh C1: 4 bytes of time and 4 more, all zero, then 1528 random bytes.
  static Bytes block();
};

}  // namespace OutputKit
