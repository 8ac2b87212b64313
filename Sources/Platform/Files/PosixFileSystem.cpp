#include "Platform/Files/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Platform {

PosixFileSystem& PosixFileSystem::shared() {
  static PosixFileSystem files;
  return files;
}

std::error_code PosixFileSystem::createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error;
}

int PosixFileSystem::open(const std::filesystem::path& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags, mode);
}

ssize_t PosixFileSystem::write(int descriptor, const void* bytes, std::size_t count) {
  return ::write(descriptor, bytes, count);
}

int PosixFileSystem::flush(int descriptor) { return ::fsync(descriptor); }

int PosixFileSystem::close(int descriptor) { return ::close(descriptor); }

int PosixFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str());
}

int PosixFileSystem::remove(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

}  // namespace Platform
