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

  // Makes a file that must not exist yet, just as crash-safely: the new bytes are written and
  // flushed beside it and then take its name in one step that never replaces a file. When the
  // name is taken already the failure is `std::errc::file_exists` and nothing changed; every
  // other failure is as for `write`.
  [[nodiscard]] static Platform::Expected<void> create(
      std::string_view data, const std::filesystem::path& target,
      Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // Flushes a folder's entries (a name just made, moved or removed in it) to stable storage; a
  // failure is passed over, since the change itself has been made.
  static void flushFolder(const std::filesystem::path& folder,
                          Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // "<target>.new": the extension "new" added after any extension the target has.
  static std::filesystem::path temporaryPath(const std::filesystem::path& target);
};

}  // namespace StreamBase
