#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

#include "Platform/Base/Failure.h"

namespace Platform {

// The file-system calls that code replacing and writing files goes through: a thin layer over
// POSIX, so that tests can make any one step fail. Each does what the POSIX call of the same
// purpose does; a failure's code is the system's error number (`std::errc::interrupted` for a
// call a signal interrupted, which the caller may simply make again).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Makes the folder and every missing parent; a folder that exists already is fine.
  virtual Expected<void> createFolders(const std::filesystem::path& folder) = 0;

  // The new descriptor.
  virtual Expected<int> open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
  // How many of the bytes were written: all of them, or fewer.
  virtual Expected<std::size_t> write(int descriptor, const void* bytes, std::size_t count) = 0;
  // Flushes the file, or the folder, to stable storage.
  virtual Expected<void> flush(int descriptor) = 0;
  // Releases the descriptor, even when it fails.
  virtual Expected<void> close(int descriptor) = 0;
  // Replaces `to` with `from` in one step.
  virtual Expected<void> rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) = 0;
  virtual Expected<void> remove(const std::filesystem::path& path) = 0;
};

}  // namespace Platform
