#pragma once

#include "Platform/Files/FileSystem.h"

namespace Platform {

// The machine's own file system.
class PosixFileSystem final : public FileSystem {
 public:
  // One for the whole program; it holds no state.
  static PosixFileSystem& shared();

  Expected<void> createFolders(const std::filesystem::path& folder) override;
  Expected<int> open(const std::filesystem::path& path, int flags, mode_t mode) override;
  Expected<std::size_t> write(int descriptor, const void* bytes, std::size_t count) override;
  // fsync: Linux has no stronger flush; on the usual file systems it also empties the drive's
  // write cache.
  Expected<void> flush(int descriptor) override;
  Expected<void> close(int descriptor) override;
  Expected<void> rename(const std::filesystem::path& from,
                        const std::filesystem::path& to) override;
  Expected<void> remove(const std::filesystem::path& path) override;
  Expected<std::string> readWholeFile(const std::filesystem::path& file,
                                      std::size_t largest) override;
  Expected<std::vector<std::string>> listFolder(const std::filesystem::path& folder) override;
  // lstat: a dangling link exists.
  bool exists(const std::filesystem::path& path) override;
  // renameat2 with RENAME_NOREPLACE, which the kernel does in one step.
  Expected<void> moveWithoutReplacing(const std::filesystem::path& from,
                                      const std::filesystem::path& to) override;
  // renameat2 with RENAME_EXCHANGE.
  Expected<void> exchange(const std::filesystem::path& first,
                          const std::filesystem::path& second) override;
  // Links inside the folder are removed, never followed.
  Expected<void> removeTree(const std::filesystem::path& path) override;
};

}  // namespace Platform
