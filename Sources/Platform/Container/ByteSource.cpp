/*
 * Reads bytes at a given offset from memory or through a file descriptor; both give a short count
 * rather than an error, and neither keeps a position between reads.
 */
#include "Platform/Container/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform {

std::size_t MemoryBytes::read(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (offset >= bytes_.size()) return 0;
  // The offset is below the size here, so the subtraction cannot wrap.
  const std::size_t count = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
  if (count == 0) return 0;  // `into` may then have no memory at all
  std::memcpy(into.data(), bytes_.data() + offset, count);
  return count;
}

Expected<FileBytes> FileBytes::open(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, before fstat can turn it
  // away.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return failedWithSystemError(errno, path.string() + " cannot be read.");
  struct stat facts {};
  const int number = ::fstat(descriptor, &facts) != 0 ? errno : S_ISREG(facts.st_mode) ? 0 : EINVAL;
  if (number != 0) {
    ::close(descriptor);
    return failedWithSystemError(number, path.string() + " is not a regular file.");
  }
  return FileBytes(descriptor, static_cast<std::uint64_t>(facts.st_size));
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : descriptor_(other.descriptor_), length_(other.length_) {
  // Leaves the moved-from object nothing to close.
  other.descriptor_ = -1;
}

FileBytes::~FileBytes() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t FileBytes::read(std::uint64_t offset, std::span<std::uint8_t> into) {
  std::size_t done = 0;
  // pread may stop short, so reading goes on until the span is full, the file ends or an error
  // other than EINTR comes.
  while (done < into.size()) {
    const ssize_t got = ::pread(descriptor_, into.data() + done, into.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace Platform
