/*
 * Forwards each file system call to the one shared PosixFileSystem and returns its result
 * unchanged, so a derived test class overrides just the calls it wants to watch or alter. The
 * class holds no state of its own. A separate helper lists a folder's entry names in a fixed order
 * for comparing.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace TestSupport {

// The machine's file system, every call passed straight on: a base for a test's file system
// that watches or changes only the calls it overrides.
class PassThroughFileSystem : public Platform::FileSystem {
 public:
  Platform::Expected<void> createFolders(const std::filesystem::path& folder) override {
    return real().createFolders(folder);
  }
  // The descriptor belongs to the real file system, and write, flush and close hand it back there.
  // An override that returns some other number has to override those three as well.
  Platform::Expected<int> open(const std::filesystem::path& path, int flags, mode_t mode) override {
    return real().open(path, flags, mode);
  }
  Platform::Expected<std::size_t> write(int descriptor, const void* bytes,
                                        std::size_t count) override {
    return real().write(descriptor, bytes, count);
  }
  Platform::Expected<void> flush(int descriptor) override { return real().flush(descriptor); }
  Platform::Expected<void> close(int descriptor) override { return real().close(descriptor); }
  Platform::Expected<void> rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
    return real().rename(from, to);
  }
  Platform::Expected<void> remove(const std::filesystem::path& path) override {
    return real().remove(path);
  }
  Platform::Expected<std::string> readWholeFile(const std::filesystem::path& file,
                                                std::size_t largest) override {
    return real().readWholeFile(file, largest);
  }
  Platform::Expected<std::vector<std::string>> listFolder(
      const std::filesystem::path& folder) override {
    return real().listFolder(folder);
  }
  bool exists(const std::filesystem::path& path) override { return real().exists(path); }
  Platform::Expected<void> moveWithoutReplacing(const std::filesystem::path& from,
                                                const std::filesystem::path& to) override {
    return real().moveWithoutReplacing(from, to);
  }
  Platform::Expected<void> exchange(const std::filesystem::path& first,
                                    const std::filesystem::path& second) override {
    return real().exchange(first, second);
  }
  Platform::Expected<void> removeTree(const std::filesystem::path& path) override {
    return real().removeTree(path);
  }

 protected:
  // For overrides that do their own work and then go on to the machine's files. Calls the shared
  // object makes on itself do not come back through a derived class, so an override sees just the
  // calls made on the test's own object.
  static Platform::FileSystem& real() { return Platform::PosixFileSystem::shared(); }
};

// The names of a folder's entries, sorted.
inline std::vector<std::string> entryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Goes one level deep, and throws when the folder cannot be opened.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no particular order, so without the sort a comparison
  // with an expected list could fail by chance.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace TestSupport
