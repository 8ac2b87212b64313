/*
 * Carries out each file operation with one or a few system or standard library calls, and turns a
 * failure into an error code joined to a sentence for the user. A descriptor from `open` belongs
 * to the caller, who passes it to `write` and `flush` and ends with `close`. `readWholeFile` and
 * `listFolder` instead open and close their own handle within the call. No operation leaves
 * anything behind in the object, so one shared instance serves all callers.
 */
#include "Platform/Files/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

// Nothing when the call returned 0, else the system's error with the sentence.
Expected<void> checked(int result, const char* sentence) {
  // `errno` is read before any other call can overwrite it, so the system call has to stand
  // directly in the argument.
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
  // A folder that already exists is no error here, so only `error` decides and the returned bool
  // is ignored.
  std::filesystem::create_directories(folder, error);
  if (error) return failed(error, "The folder could not be made.");
  return {};
}

Expected<int> PosixFileSystem::open(const std::filesystem::path& path, int flags, mode_t mode) {
  // `mode` counts only when the flags create the file, and the process's umask still takes bits
  // away from it.
  const int descriptor = ::open(path.c_str(), flags, mode);
  if (descriptor < 0) return failedWithSystemError(errno, "The file could not be opened.");
  return descriptor;
}

Expected<std::size_t> PosixFileSystem::write(int descriptor, const void* bytes, std::size_t count) {
  // One call may take fewer bytes than `count`; the caller must go on from the returned number. An
  // interruption before any byte is written comes back as a failure with EINTR.
  const ssize_t written = ::write(descriptor, bytes, count);
  if (written < 0) return failedWithSystemError(errno, "The file could not be written.");
  return static_cast<std::size_t>(written);
}

Expected<void> PosixFileSystem::flush(int descriptor) {
  return checked(::fsync(descriptor), "The file could not be flushed to storage.");
}

Expected<void> PosixFileSystem::close(int descriptor) {
  // Linux gives the descriptor up even when it reports an error, so a failed close must not be
  // tried again: the number may already belong to another file.
  return checked(::close(descriptor), "The file could not be closed.");
}

Expected<void> PosixFileSystem::rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  // An existing file at `to` is replaced in one step, unlike in `moveWithoutReplacing`.
  return checked(std::rename(from.c_str(), to.c_str()), "The file could not be renamed.");
}

Expected<void> PosixFileSystem::remove(const std::filesystem::path& path) {
  // Takes away a link itself rather than what it points to, and fails for a folder; `removeTree`
  // handles those.
  return checked(::unlink(path.c_str()), "The file could not be removed.");
}

Expected<std::string> PosixFileSystem::readWholeFile(const std::filesystem::path& file,
                                                     std::size_t largest) {
  const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return failedWithSystemError(errno, "The file could not be opened.");
  std::string bytes;
  std::array<char, 65536> buffer;
  for (;;) {
    // One byte more than allowed is enough to tell that the file is too large.
    const std::size_t room = largest - bytes.size();
    // With `largest` 10 and 10 bytes read, `room` is 0 and one byte is asked for: none means the
    // file just fits, one makes 11 and ends in EFBIG. Comparing before adding 1 keeps `room + 1`
    // from wrapping when `largest` is the type's maximum.
    const std::size_t wanted = room >= buffer.size() ? buffer.size() : room + 1;
    const ssize_t count = ::read(handle, buffer.data(), wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Kept first, since `close` may change `errno`.
      const int error = errno;
      ::close(handle);
      return failedWithSystemError(error, "The file could not be read.");
    }
    if (count == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
    if (bytes.size() > largest) {
      ::close(handle);
      return failedWithSystemError(EFBIG, "The file is too large to read.");
    }
  }
  ::close(handle);
  return bytes;
}

Expected<std::vector<std::string>> PosixFileSystem::listFolder(
    const std::filesystem::path& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return failedWithSystemError(errno, "The folder could not be listed.");
  std::vector<std::string> names;
  for (;;) {
    // `readdir` returns null both at the end and on an error, and only `errno` tells them apart.
    // It is cleared each time because the calls in the loop body may set it.
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  const int error = errno;
  ::closedir(listing);
  if (error != 0) return failedWithSystemError(error, "The folder could not be listed.");
  return names;
}

bool PosixFileSystem::exists(const std::filesystem::path& path) {
  struct stat facts {};
  // Only a lookup that finds no such entry says the name is free: a name that cannot be looked
  // up (a loop of links, a name too long, a disk error) may still be someone's.
  return ::lstat(path.c_str(), &facts) == 0 || errno != ENOENT;
}

Expected<void> PosixFileSystem::moveWithoutReplacing(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
  // A taken name fails with EEXIST, which `replaceItem` waits for to fall back on `exchange`.
  // AT_FDCWD lets relative paths start at the working directory.
  return checked(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE),
                 "The file could not be moved.");
}

Expected<void> PosixFileSystem::exchange(const std::filesystem::path& first,
                                         const std::filesystem::path& second) {
  // Both names must exist and lie on the same file system.
  return checked(::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE),
                 "The items could not be exchanged.");
}

Expected<void> PosixFileSystem::removeTree(const std::filesystem::path& path) {
  std::error_code error;
  // A path that does not exist counts as removed, without an error.
  std::filesystem::remove_all(path, error);
  if (error) return failed(error, "The item could not be removed.");
  return {};
}

}  // namespace Platform
