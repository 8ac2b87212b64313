#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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

  // The whole content of a file, read only when it holds at most `largest` bytes; a larger file
  // fails with `std::errc::file_too_large` and is not read.
  virtual Expected<std::string> readWholeFile(const std::filesystem::path& file,
                                              std::size_t largest) = 0;
  // The names of a folder's entries ("." and ".." left out), in the order the folder gives.
  virtual Expected<std::vector<std::string>> listFolder(const std::filesystem::path& folder) = 0;
  // Whether anything (a file, a folder, a dangling link) has that name. A name that cannot be
  // looked up for any other reason than there being no such entry counts as taken.
  virtual bool exists(const std::filesystem::path& path) = 0;
  // Gives `from` the name `to` in one step, unless `to` exists: then it fails with
  // `std::errc::file_exists` and changes nothing.
  virtual Expected<void> moveWithoutReplacing(const std::filesystem::path& from,
                                              const std::filesystem::path& to) = 0;
  // Swaps the names of two things that both exist (files or folders), in one step.
  virtual Expected<void> exchange(const std::filesystem::path& first,
                                  const std::filesystem::path& second) = 0;
  // Removes the file, or the folder with everything in it; nothing that does not exist is fine.
  virtual Expected<void> removeTree(const std::filesystem::path& path) = 0;
};

}  // namespace Platform
