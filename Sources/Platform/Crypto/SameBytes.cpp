#include "Platform/Crypto/SameBytes.h"

#include <openssl/crypto.h>

namespace Platform {

bool sameBytesInConstantTime(std::string_view one, std::string_view other) {
  if (one.size() != other.size()) return false;
  return CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

}  // namespace Platform
