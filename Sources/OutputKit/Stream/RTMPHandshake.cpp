/*
 * Builds the client's random handshake block, leaving its first eight bytes zero.
 */
#include "OutputKit/Stream/RTMPHandshake.h"

#include <span>

#include "Platform/Crypto/RandomBytes.h"

namespace OutputKit {

Bytes RTMPHandshake::block() {
  Bytes bytes(size, 0);
  Platform::fillRandomBytes(std::span(bytes).subspan(8));
  return bytes;
}

}  // namespace OutputKit
