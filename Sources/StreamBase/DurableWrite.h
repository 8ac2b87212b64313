#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace StreamBase {

// The one way a whole file that must survive a crash is replaced. After a crash or power loss
// at any moment the target holds either its old bytes or all the new ones: the new bytes go to
// a temporary file beside it (the target's name with ".new" added), are flushed to stable
// storage, replace the target by a rename, and the folder is flushed last so that the rename
// survives too. Only a crash during a write leaves the temporary file behind; the next write to
// the same target truncates and reuses it.
//
// Takes no lock and blocks its thread for the flushes. Writes to one target must not overlap,
// as they share the temporary file.
struct DurableWrite {
  // Succeeds when the target holds the new bytes. Otherwise the target is untouched, no
  // temporary file is left, and the failure is the file system's own when the folder could not
  // be made, or FileError::fileWriteUnknown ("The file could not be written."), which names
  // neither the path nor the system's reason.
  [[nodiscard]] static Platform::Expected<void> write(
      std::span<const std::byte> data, const std::filesystem::path& target,
      Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  [[nodiscard]] static Platform::Expected<void> write(
      std::string_view data, const std::filesystem::path& target,
      Platform::FileSystem& files = Platform::PosixFileSystem::shared()) {
    return write(std::as_bytes(std::span(data)), target, files);
  }

  // "<target>.new": the extension "new" added after any extension the target has.
  static std::filesystem::path temporaryPath(const std::filesystem::path& target);
};

}  // namespace StreamBase
