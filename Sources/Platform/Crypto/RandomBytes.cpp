#include "Platform/Crypto/RandomBytes.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "Platform/Base/Precondition.h"

namespace Platform {

void fillRandomBytes(std::span<std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), INT_MAX);
    TESSARY_PRECONDITION(RAND_bytes(bytes.data(), static_cast<int>(piece)) == 1,
                         "the random number generator gives bytes");
    bytes = bytes.subspan(piece);
  }
}

}  // namespace Platform
