/*
 * Passes file-system calls on to the shared POSIX file system, after first asking one gate, fails,
 * whether the call should return a made-up error instead. Opening records the path and kind of
 * each descriptor, which lets later writes, flushes and closes, given only a number, be matched by
 * path. Closing drops that record. The counters and lists that tests read are updated along the
 * way.
 */
#include "Support/FaultyFileSystem.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "Platform/Files/PosixFileSystem.h"

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

Platform::PosixFileSystem& real() { return Platform::PosixFileSystem::shared(); }

}  // namespace

tl::unexpected<Platform::Failure> madeFailure(int error) {
  return Platform::failedWithSystemError(error, "A failure the test made.");
}

FaultyFileSystem::FaultyFileSystem(FileStep failing, std::string onPath)
    : failing_(failing), onPath_(std::move(onPath)) {}

// The order of the checks matters: step, path and limit are settled first, so that only a call due
// to fail can kill the process or be counted. With a limit of 2, the first two matching calls fail
// and the third goes through; a limit of 0 fails none. The path is compared as text, so "a.txt"
// also matches "data.txt".
bool FaultyFileSystem::fails(FileStep step, const fs::path& path) {
  if (step != failing_) return false;
  if (!path.string().ends_with(onPath_)) return false;
  if (limit >= 0 && failures >= limit) return false;
  if (dying) std::raise(SIGKILL);
  ++failures;
  return true;
}

// A descriptor not opened here, or already closed, yields an empty path and counts as a file. It
// then matches only when the path to fail on is empty.
FaultyFileSystem::Opened FaultyFileSystem::opened(int descriptor) const {
  const auto found = descriptors_.find(descriptor);
  return found == descriptors_.end() ? Opened{} : found->second;
}

Platform::Expected<void> FaultyFileSystem::createFolders(const fs::path& folder) {
  if (fails(FileStep::createFolders, folder)) return madeFailure(EACCES);
  return real().createFolders(folder);
}

Platform::Expected<int> FaultyFileSystem::open(const fs::path& path, int flags, mode_t mode) {
  const bool isFolder = (flags & O_DIRECTORY) != 0;
  // O_DIRECTORY in the flags alone decides whether this counts as opening a folder; a folder
  // opened without it is treated as a file here and in later flushes and closes.
  if (fails(isFolder ? FileStep::openFolder : FileStep::open, path)) return madeFailure(EACCES);
  const Platform::Expected<int> descriptor = real().open(path, flags, mode);
  if (descriptor) {
    openDescriptors.insert(*descriptor);
    descriptors_[*descriptor] = Opened{path, isFolder};
  }
  return descriptor;
}

Platform::Expected<std::size_t> FaultyFileSystem::write(int descriptor, const void* bytes,
                                                        std::size_t count) {
  if (fails(FileStep::write, opened(descriptor).path)) return madeFailure(ENOSPC);
  if (interrupting) {
    // Odd calls are interrupted and even ones write, so a caller that retries gets 7 bytes out in
    // six calls: interrupted, 3, interrupted, 3, interrupted, 1. A caller that takes a short write
    // for a complete one loses the rest.
    if (++calls_ % 2 == 1) {
      ++interruptions;
      return madeFailure(EINTR);
    }
    count = std::min<std::size_t>(count, 3);
  }
  return real().write(descriptor, bytes, count);
}

Platform::Expected<void> FaultyFileSystem::flush(int descriptor) {
  const Opened file = opened(descriptor);
  if (fails(file.isFolder ? FileStep::flushFolder : FileStep::flush, file.path)) {
    return madeFailure(EIO);
  }
  return real().flush(descriptor);
}

Platform::Expected<void> FaultyFileSystem::close(int descriptor) {
  // Copied before the record is erased, since the failure check below still needs the path and
  // kind.
  const Opened file = opened(descriptor);
  openDescriptors.erase(descriptor);
  descriptors_.erase(descriptor);
  auto result = real().close(descriptor);  // Linux releases the descriptor either way
  // Checked after the real close, unlike the other steps, so a made failure leaks no descriptor
  // and a kill here comes once the file is closed. Closing a folder is never made to fail.
  if (!file.isFolder && fails(FileStep::close, file.path)) return madeFailure(EIO);
  return result;
}

Platform::Expected<void> FaultyFileSystem::rename(const fs::path& from, const fs::path& to) {
  if (fails(FileStep::rename, to)) return madeFailure(EXDEV);
  Platform::Expected<void> moved = real().rename(from, to);
  // Only a rename that succeeded is listed, so the list shows what reached its final name.
  if (moved) renamed.push_back(to);
  return moved;
}

Platform::Expected<void> FaultyFileSystem::remove(const fs::path& path) {
  if (fails(FileStep::remove, path)) return madeFailure(EACCES);
  return real().remove(path);
}

Platform::Expected<std::string> FaultyFileSystem::readWholeFile(const fs::path& file,
                                                                std::size_t largest) {
  if (fails(FileStep::readWholeFile, file)) return madeFailure(EIO);
  return real().readWholeFile(file, largest);
}

Platform::Expected<std::vector<std::string>> FaultyFileSystem::listFolder(const fs::path& folder) {
  if (fails(FileStep::listFolder, folder)) return madeFailure(EIO);
  return real().listFolder(folder);
}

// Has no step of its own, so it always gives the real answer.
bool FaultyFileSystem::exists(const fs::path& path) { return real().exists(path); }

Platform::Expected<void> FaultyFileSystem::moveWithoutReplacing(const fs::path& from,
                                                                const fs::path& to) {
  if (fails(FileStep::moveWithoutReplacing, to)) return madeFailure(EXDEV);
  return real().moveWithoutReplacing(from, to);
}

Platform::Expected<void> FaultyFileSystem::exchange(const fs::path& first, const fs::path& second) {
  if (fails(FileStep::exchange, second)) return madeFailure(EIO);
  return real().exchange(first, second);
}

Platform::Expected<void> FaultyFileSystem::removeTree(const fs::path& path) {
  if (fails(FileStep::removeTree, path)) return madeFailure(EIO);
  return real().removeTree(path);
}

}  // namespace TestSupport
