#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"

namespace Pellora {

// A recording's content fingerprint: 64 lower-case hexadecimal digits of SHA-256 over the
// file's size (8 bytes, big-endian) and three samples of up to 4 MiB from its start, its middle
// and its end. At most 12 MiB are read, whatever the file's size.
struct RecordingFingerprint {
  static constexpr std::uint64_t sampleBytes = 4 * 1024 * 1024;

  // Only a regular file is read (a pipe or a device would block or never end); anything else,
  // and a file that cannot be opened or read, fails with the system's error.
  static Platform::Expected<std::string> of(const std::filesystem::path& file);
};

}  // namespace Pellora
