#include "Platform/Crypto/Sha256Stream.h"

#include <openssl/evp.h>

#include "Platform/Base/Precondition.h"

namespace Platform {

// Each step fails only when OpenSSL cannot allocate, which leaves nothing sound to return.
Sha256Stream::Sha256Stream() : context_(EVP_MD_CTX_new()) {
  TESSARY_PRECONDITION(
      context_ != nullptr && EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) == 1,
      "SHA-256 could not be started");
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(context_); }

void Sha256Stream::feed(std::string_view bytes) {
  TESSARY_PRECONDITION(EVP_DigestUpdate(context_, bytes.data(), bytes.size()) == 1,
                       "SHA-256 could not be fed");
}

Sha256Digest Sha256Stream::finish() {
  Sha256Digest digest{};
  unsigned int length = 0;
  const int done = EVP_DigestFinal_ex(context_, digest.data(), &length);
  TESSARY_PRECONDITION(done == 1 && length == digest.size(), "SHA-256 could not be finished");
  return digest;
}

}  // namespace Platform
