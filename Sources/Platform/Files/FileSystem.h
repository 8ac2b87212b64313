#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace Platform {

// The file-system calls that code replacing and writing files goes through: a thin layer over
// POSIX, so that tests can make any one step fail. Except for `createFolders`, each behaves as
// the POSIX call of the same purpose: it returns -1 and sets errno when it fails.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Makes the folder and every missing parent; a folder that exists already is fine.
  virtual std::error_code createFolders(const std::filesystem::path& folder) = 0;

  virtual int open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
  virtual ssize_t write(int descriptor, const void* bytes, std::size_t count) = 0;
  // Flushes the file, or the folder, to stable storage.
  virtual int flush(int descriptor) = 0;
  virtual int close(int descriptor) = 0;
  // Replaces `to` with `from` in one step.
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int remove(const std::filesystem::path& path) = 0;
};

}  // namespace Platform
