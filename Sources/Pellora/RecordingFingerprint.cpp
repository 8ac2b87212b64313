/*
 * Hashes a file's size and three samples into one hex digest, so that a long recording is
 * identified without being read whole. RecordingFingerprint::of opens and checks the file, then
 * passes one buffer and one digest through feedSample for each offset. The order of feeding, the
 * sample size and the size's encoding are all part of the result: after a change to them,
 * fingerprints stored earlier no longer match.
 */
#include "Pellora/RecordingFingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Platform/Crypto/Hex.h"
#include "Platform/Crypto/Sha256Stream.h"

namespace Pellora {

namespace {

constexpr char unreadable[] = "The recording could not be read.";

// Closes the descriptor on every way out; a failure to close changes nothing read.
struct OpenFile {
  int descriptor;
  ~OpenFile() { ::close(descriptor); }
};

// Feeds up to `sampleBytes` read from `offset` (fewer at the end of the file).
Platform::Expected<void> feedSample(int descriptor, std::uint64_t offset, std::vector<char>& buffer,
                                    Platform::Sha256Stream& digest) {
  std::size_t filled = 0;
  // pread may return fewer bytes than asked, so it is repeated until the buffer is full or the
  // file ends.
  while (filled < buffer.size()) {
    const ssize_t got = ::pread(descriptor, buffer.data() + filled, buffer.size() - filled,
                                static_cast<off_t>(offset + filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      return Platform::failedWithSystemError(errno, unreadable);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  digest.feed(std::string_view(buffer.data(), filled));
  return {};
}

}  // namespace

Platform::Expected<std::string> RecordingFingerprint::of(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Platform::failedWithSystemError(errno, unreadable);
  const OpenFile open{descriptor};
  struct stat status {};
  // The open descriptor is examined, not the path, so the file checked is the file read.
  if (::fstat(descriptor, &status) != 0) return Platform::failedWithSystemError(errno, unreadable);
  if (!S_ISREG(status.st_mode)) return Platform::failedWithSystemError(EINVAL, unreadable);
  const auto size = static_cast<std::uint64_t>(status.st_size);

  Platform::Sha256Stream digest;
  char sizeBytes[8];
  for (int i = 0; i < 8; ++i) sizeBytes[i] = static_cast<char>(size >> (56 - 8 * i));
  digest.feed(std::string_view(sizeBytes, sizeof sizeBytes));

  // The max keeps the unsigned subtraction from wrapping for a small file. At 10 MiB the offsets
  // are 0, 3 and 6 MiB, so the samples overlap; up to 4 MiB all three are 0 and the whole file is
  // fed three times.
  const std::uint64_t middle = std::max(size, sampleBytes + 1) / 2 - sampleBytes / 2;
  const std::uint64_t end = size < sampleBytes ? 0 : size - sampleBytes;
  std::vector<char> buffer(sampleBytes);
  for (const std::uint64_t offset : {std::uint64_t{0}, middle, end}) {
    if (auto fed = feedSample(descriptor, offset, buffer, digest); !fed) {
      return tl::unexpected(fed.error());
    }
  }
  return Platform::hexText(digest.finish());
}

}  // namespace Pellora
