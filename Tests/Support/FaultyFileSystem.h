#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Files/FileSystem.h"

namespace TestSupport {

// One call of the file-system layer. Opening and flushing a folder count apart from opening and
// flushing a file.
enum class FileStep {
  none,
  createFolders,
  open,
  write,
  flush,
  close,
  rename,
  remove,
  openFolder,
  flushFolder,
  readWholeFile,
  listFolder,
  moveWithoutReplacing,
  exchange,
  removeTree,
};

// The machine's file system with one step made to fail, as a full disk, a failing device or a
// crash would make it, none of which a test can bring about for real. It also keeps count of
// the descriptors it opened and closed.
class FaultyFileSystem final : public Platform::FileSystem {
 public:
  // Fails every call of `failing` whose path ends with `onPath` (any path when it is empty).
  // The path of a write, flush or close is the one its descriptor was opened on; that of a
  // rename or move is the name it gives.
  explicit FaultyFileSystem(FileStep failing = FileStep::none, std::string onPath = {});

  // Writes at most three bytes a call, and every other call is interrupted by a signal first.
  bool interrupting = false;
  // Kills the process at the failing step instead, as a crash at that moment would.
  bool dying = false;
  // Fails at most this many calls, then lets every call through (a disk that was briefly full);
  // every call when negative.
  int limit = -1;

  int interruptions = 0;
  // The names given by the renames that went through, in order.
  std::vector<std::filesystem::path> renamed;
  // How many calls it failed.
  int failures = 0;
  std::set<int> openDescriptors;

  Platform::Expected<void> createFolders(const std::filesystem::path& folder) override;
  Platform::Expected<int> open(const std::filesystem::path& path, int flags, mode_t mode) override;
  Platform::Expected<std::size_t> write(int descriptor, const void* bytes,
                                        std::size_t count) override;
  Platform::Expected<void> flush(int descriptor) override;
  Platform::Expected<void> close(int descriptor) override;
  Platform::Expected<void> rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
  Platform::Expected<void> remove(const std::filesystem::path& path) override;
  Platform::Expected<std::string> readWholeFile(const std::filesystem::path& file,
                                                std::size_t largest) override;
  Platform::Expected<std::vector<std::string>> listFolder(
      const std::filesystem::path& folder) override;
  bool exists(const std::filesystem::path& path) override;
  Platform::Expected<void> moveWithoutReplacing(const std::filesystem::path& from,
                                                const std::filesystem::path& to) override;
  // The path of an exchange is its second.
  Platform::Expected<void> exchange(const std::filesystem::path& first,
                                    const std::filesystem::path& second) override;
  Platform::Expected<void> removeTree(const std::filesystem::path& path) override;

 private:
  struct Opened {
    std::filesystem::path path;
    bool isFolder = false;
  };

  // Whether this call fails; kills the process instead when `dying` is set.
  bool fails(FileStep step, const std::filesystem::path& path);
  Opened opened(int descriptor) const;

  FileStep failing_;
  std::string onPath_;
  std::map<int, Opened> descriptors_;
  int calls_ = 0;
};

// The failure a FaultyFileSystem gives: the system's error number with a sentence of the test.
tl::unexpected<Platform::Failure> madeFailure(int error);

}  // namespace TestSupport
