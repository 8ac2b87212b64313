#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// Certificates made by `openssl` for one test: a certificate authority, leaves it signed for
// "localhost" and 127.0.0.1 and for another name, and a self-signed one for "localhost". Each
// pair is a PEM certificate and its key.
class TestCertificates {
 public:
  struct Pair {
    std::filesystem::path certificate;
    std::filesystem::path key;
  };

  explicit TestCertificates(const std::filesystem::path& folder);

  const std::filesystem::path& authority() const { return authority_; }
  const Pair& localhost() const { return localhost_; }
  const Pair& otherName() const { return otherName_; }
  const Pair& selfSigned() const { return selfSigned_; }

  // The certificate's DER bytes, as a server sends it.
  static std::vector<std::uint8_t> der(const std::filesystem::path& certificate);

 private:
  std::filesystem::path authority_;
  Pair localhost_;
  Pair otherName_;
  Pair selfSigned_;
};

}  // namespace TestSupport
