#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// An Ed25519 key pair made by `openssl genpkey` for one test, kept in `folder`, with the
// public key and signatures in the base64 form the update feed carries.
class SigningKey {
 public:
  explicit SigningKey(const std::filesystem::path& folder);

  // Base64 of the raw 32-byte public key.
  const std::string& publicKey() const { return publicKey_; }
  // Base64 of the 64-byte signature over the file's bytes, by `openssl pkeyutl -sign -rawin`.
  std::string sign(const std::filesystem::path& file) const;

 private:
  std::filesystem::path privateKey_;
  std::string publicKey_;
};

}  // namespace TestSupport
