#pragma once

#include <string_view>

#include "Platform/Crypto/Sha256.h"

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace Platform {

// A SHA-256 digest fed piece by piece: the same digest as `sha256` of all the pieces joined,
// without holding them together.
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  void feed(std::string_view bytes);
  // The digest of everything fed; the stream is spent afterwards.
  Sha256Digest finish();

 private:
  EVP_MD_CTX* const context_;
};

}  // namespace Platform
