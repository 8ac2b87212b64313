#pragma once

#include <filesystem>
#include <string_view>

#include "Platform/Base/Failure.h"

namespace Platform {

// The Ed25519 check that a downloaded update is the file its maker signed.
class UpdateSignature {
 public:
  // Succeeds when `signatureBase64` (base64 of 64 bytes) is the signature of the whole file
  // under `publicKeyBase64` (base64 of the 32-byte public key). A key or signature that is not
  // strict base64 of its size, a file that is empty, not a regular file or not what was signed
  // fail with `UpdateError::badSignature`; a file that cannot be read fails with the system's
  // error. The file is mapped, not copied, so an archive of gigabytes costs no memory.
  static Expected<void> verify(std::string_view publicKeyBase64, const std::filesystem::path& file,
                               std::string_view signatureBase64);
};

}  // namespace Platform
