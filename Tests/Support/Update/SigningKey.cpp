/*
 * Drives the openssl command line to make a key pair and to sign files, and turns the raw results
 * into base64. Each step is checked with a gtest expectation, so a failure marks the test as
 * failed but does not stop it.
 */
#include "Support/Update/SigningKey.h"

#include <gtest/gtest.h>

#include "Platform/Base/Base64.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"

namespace TestSupport {

namespace {

std::string contents(const std::filesystem::path& file) {
  auto bytes = Platform::readWholeFile(file);
  EXPECT_TRUE(bytes) << file;
  return bytes ? *bytes : std::string();
}

}  // namespace

SigningKey::SigningKey(const std::filesystem::path& folder) : privateKey_(folder / "signing.pem") {
  EXPECT_EQ(runTool({"openssl", "genpkey", "-algorithm", "ed25519", "-out", privateKey_.string()}),
            0);
  const auto der = folder / "signing-public.der";
  EXPECT_EQ(runTool({"openssl", "pkey", "-in", privateKey_.string(), "-pubout", "-outform", "DER",
                     "-out", der.string()}),
            0);
  // The DER form is a fixed 12-byte header followed by the raw key.
  const std::string bytes = contents(der);
  EXPECT_EQ(bytes.size(), 44u);
  // The last 32 of the 44 bytes, from offset 12, are the key. The size check keeps the subtraction
  // from wrapping around on a short file.
  if (bytes.size() >= 32) publicKey_ = Platform::base64Encoded(bytes.substr(bytes.size() - 32));
}

// The signature is written beside the private key under the file's own name, so signing another
// file of the same name replaces it.
std::string SigningKey::sign(const std::filesystem::path& file) const {
  const auto signature = privateKey_.parent_path() / (file.filename().string() + ".signature");
  EXPECT_EQ(runTool({"openssl", "pkeyutl", "-sign", "-rawin", "-inkey", privateKey_.string(), "-in",
                     file.string(), "-out", signature.string()}),
            0);
  return Platform::base64Encoded(contents(signature));
}

}  // namespace TestSupport
