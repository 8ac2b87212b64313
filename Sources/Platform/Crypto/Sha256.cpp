#include "Platform/Crypto/Sha256.h"

#include <openssl/evp.h>

#include "Platform/Base/Precondition.h"
#include "Platform/Crypto/Hex.h"

namespace Platform {

Sha256Digest sha256(std::string_view bytes) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // Fails only when OpenSSL cannot allocate its context, which leaves nothing sound to return.
  const int done =
      EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  TESSARY_PRECONDITION(done == 1 && length == digest.size(), "SHA-256 could not be computed");
  return digest;
}

std::string sha256Hex(std::string_view bytes) { return hexText(sha256(bytes)); }

}  // namespace Platform
