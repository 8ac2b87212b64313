#include "StreamBase/DurableWrite.h"

#include <fcntl.h>

#include <cerrno>

#include "Platform/Files/FileError.h"

namespace StreamBase {

namespace {

// Writes every byte. An interrupted call and a short write are both followed by another call
// for the rest; only a real error, or a call that writes nothing, ends the attempt.
bool writeAll(Platform::FileSystem& files, int descriptor, std::span<const std::byte> data) {
  while (!data.empty()) {
    const ssize_t written = files.write(descriptor, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data = data.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Failing here changes nothing: the target has been replaced already.
void flushFolder(Platform::FileSystem& files, const std::filesystem::path& folder) {
  const int descriptor = files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (descriptor < 0) return;
  files.flush(descriptor);
  files.close(descriptor);
}

}  // namespace

std::filesystem::path DurableWrite::temporaryPath(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".new";
  return temporary;
}

std::error_code DurableWrite::write(std::span<const std::byte> data,
                                    const std::filesystem::path& target,
                                    Platform::FileSystem& files) {
  const std::error_code unknown = Platform::FileError::fileWriteUnknown;
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (std::error_code error = files.createFolders(folder)) return error;

  const std::filesystem::path temporary = temporaryPath(target);
  const int descriptor = files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return unknown;
  if (!writeAll(files, descriptor, data) || files.flush(descriptor) != 0) {
    files.close(descriptor);
    files.remove(temporary);
    return unknown;
  }
  if (files.close(descriptor) != 0 || files.rename(temporary, target) != 0) {
    files.remove(temporary);
    return unknown;
  }
  flushFolder(files, folder);
  return {};
}

}  // namespace StreamBase
