/*
 * Does its file work through the FileSystem it is given, so errors arrive as values, not in errno,
 * and are passed on as they came.
 */
#include "Platform/Files/WriteWholeFile.h"

#include <fcntl.h>

namespace Platform {

Expected<void> writeAll(FileSystem& files, int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const Expected<std::size_t> written = files.write(descriptor, bytes.data(), bytes.size());
    if (!written && written.error().code == std::errc::interrupted) continue;
    if (!written) return failed(written.error());
    if (*written == 0) {
      return failed(std::make_error_code(std::errc::io_error), "The file could not be written.");
    }
    bytes.remove_prefix(*written);
  }
  return {};
}

Expected<void> writeWholeFile(FileSystem& files, const std::filesystem::path& file,
                              std::string_view bytes) {
  // O_NOFOLLOW asks the open to fail when the file's own name is a symbolic link, so that O_TRUNC
  // does not empty the link's target.
  const Expected<int> descriptor =
      files.open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (!descriptor) return failed(descriptor.error());
  const Expected<void> written = writeAll(files, *descriptor, bytes);
  // Closed even after a failed write, to free the descriptor. The write's error comes first; a
  // failed close alone still fails the whole.
  const Expected<void> closed = files.close(*descriptor);
  if (!written) return written;
  return closed;
}

}  // namespace Platform
