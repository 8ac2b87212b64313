/*
 * Loops over write(2) until the bytes are out or a call gives up; the second function then turns
 * the errno left behind into a result.
 */
#include "Platform/Files/WriteFully.h"

#include <unistd.h>

#include <cerrno>

namespace Platform {

std::size_t writeFullySignalSafe(int descriptor, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of nothing sets no error, so an errno left from an earlier interrupted round is
    // cleared here.
    if (written == 0) errno = 0;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  return done;
}

Expected<void> writeFully(int descriptor, std::string_view bytes, std::size_t* written) {
  const std::size_t done = writeFullySignalSafe(descriptor, bytes);
  // Saved at once, before other code can change errno.
  const int error = errno;
  if (written != nullptr) *written = done;
  if (done == bytes.size()) return {};
  return failedWithSystemError(error != 0 ? error : EIO, "The file could not be written.");
}

}  // namespace Platform
