#include "StreamBase/DurableWrite.h"

#include <fcntl.h>

#include "Platform/Files/FileError.h"

namespace StreamBase {

namespace {

// Writes every byte. An interrupted call and a short write are both followed by another call
// for the rest; only a real error, or a call that writes nothing, ends the attempt.
bool writeAll(Platform::FileSystem& files, int descriptor, std::span<const std::byte> data) {
  while (!data.empty()) {
    const Platform::Expected<std::size_t> written =
        files.write(descriptor, data.data(), data.size());
    if (!written && written.error().code == std::errc::interrupted) continue;
    if (!written || *written == 0) return false;
    data = data.subspan(*written);
  }
  return true;
}

// Failing here changes nothing: the target has been replaced already.
void flushFolder(Platform::FileSystem& files, const std::filesystem::path& folder) {
  const Platform::Expected<int> descriptor =
      files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (!descriptor) return;
  (void)files.flush(*descriptor);
  (void)files.close(*descriptor);
}

tl::unexpected<Platform::Failure> unknown() {
  const std::error_code code = Platform::FileError::fileWriteUnknown;
  return Platform::failed(code, code.message());
}

}  // namespace

std::filesystem::path DurableWrite::temporaryPath(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".new";
  return temporary;
}

Platform::Expected<void> DurableWrite::write(std::span<const std::byte> data,
                                             const std::filesystem::path& target,
                                             Platform::FileSystem& files) {
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (auto made = files.createFolders(folder); !made) return made;

  const std::filesystem::path temporary = temporaryPath(target);
  const Platform::Expected<int> descriptor =
      files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!descriptor) return unknown();
  if (!writeAll(files, *descriptor, data) || !files.flush(*descriptor)) {
    (void)files.close(*descriptor);
    (void)files.remove(temporary);
    return unknown();
  }
  if (!files.close(*descriptor) || !files.rename(temporary, target)) {
    (void)files.remove(temporary);
    return unknown();
  }
  flushFolder(files, folder);
  return {};
}

}  // namespace StreamBase
