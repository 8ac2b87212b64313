#include "Platform/Files/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Platform {

namespace {

// Nothing when the call returned 0, else the system's error with the sentence.
Expected<void> checked(int result, const char* sentence) {
  if (result == 0) return {};
  return failedWithSystemError(errno, sentence);
}

}  // namespace

PosixFileSystem& PosixFileSystem::shared() {
  static PosixFileSystem files;
  return files;
}

Expected<void> PosixFileSystem::createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failed(error, "The folder could not be made.");
  return {};
}

Expected<int> PosixFileSystem::open(const std::filesystem::path& path, int flags, mode_t mode) {
  const int descriptor = ::open(path.c_str(), flags, mode);
  if (descriptor < 0) return failedWithSystemError(errno, "The file could not be opened.");
  return descriptor;
}

Expected<std::size_t> PosixFileSystem::write(int descriptor, const void* bytes, std::size_t count) {
  const ssize_t written = ::write(descriptor, bytes, count);
  if (written < 0) return failedWithSystemError(errno, "The file could not be written.");
  return static_cast<std::size_t>(written);
}

Expected<void> PosixFileSystem::flush(int descriptor) {
  return checked(::fsync(descriptor), "The file could not be flushed to storage.");
}

Expected<void> PosixFileSystem::close(int descriptor) {
  return checked(::close(descriptor), "The file could not be closed.");
}

Expected<void> PosixFileSystem::rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  return checked(std::rename(from.c_str(), to.c_str()), "The file could not be renamed.");
}

Expected<void> PosixFileSystem::remove(const std::filesystem::path& path) {
  return checked(::unlink(path.c_str()), "The file could not be removed.");
}

}  // namespace Platform
