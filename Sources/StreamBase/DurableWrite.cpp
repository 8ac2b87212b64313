/*
 * Puts whole files in place through a temporary sibling that is written, flushed and closed before
 * it takes the target's name. Both entry points make the folder first and share writeTemporary;
 * they differ in the last step, where one renames over the target and the other refuses a taken
 * name. The order matters: a rename ahead of the flush could leave the name on incomplete bytes
 * after a crash.
 */
#include "StreamBase/DurableWrite.h"

#include <fcntl.h>

#include "Platform/Files/FileError.h"

namespace StreamBase {

namespace {

// Writes every byte. An interrupted call and a short write are both followed by another call
// for the rest; only a real error, or a call that writes nothing, ends the attempt.
bool writeAll(Platform::FileSystem& files, int descriptor, std::span<const std::byte> data) {
  // Empty data makes no call and succeeds, which leaves an empty file.
  while (!data.empty()) {
    const Platform::Expected<std::size_t> written =
        files.write(descriptor, data.data(), data.size());
    if (!written && written.error().code == std::errc::interrupted) continue;
    // Without the zero test a call that makes no progress would be repeated for ever.
    if (!written || *written == 0) return false;
    // With 10 bytes left and 4 written, the next call offers the remaining 6.
    data = data.subspan(*written);
  }
  return true;
}

tl::unexpected<Platform::Failure> unknown() {
  const std::error_code code = Platform::FileError::fileWriteUnknown;
  return Platform::failed(code, code.message());
}

// A bare name such as "a.json" has an empty parent path, which cannot be opened for the folder
// flush, so the current folder stands in.
std::filesystem::path folderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Writes the bytes to the temporary file and flushes and closes it; on a failure the temporary
// file is gone.
bool writeTemporary(Platform::FileSystem& files, std::span<const std::byte> data,
                    const std::filesystem::path& temporary) {
  const Platform::Expected<int> descriptor =
      files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!descriptor) return false;
  if (!writeAll(files, *descriptor, data) || !files.flush(*descriptor)) {
    (void)files.close(*descriptor);
    (void)files.remove(temporary);
    return false;
  }
  // A failed close can be the first report of a lost write, so it counts as a failed write.
  if (!files.close(*descriptor)) {
    (void)files.remove(temporary);
    return false;
  }
  return true;
}

}  // namespace

void DurableWrite::flushFolder(const std::filesystem::path& folder, Platform::FileSystem& files) {
  const Platform::Expected<int> descriptor =
      files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (!descriptor) return;
  (void)files.flush(*descriptor);
  (void)files.close(*descriptor);
}

std::filesystem::path DurableWrite::temporaryPath(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".new";
  return temporary;
}

Platform::Expected<void> DurableWrite::write(std::span<const std::byte> data,
                                             const std::filesystem::path& target,
                                             Platform::FileSystem& files) {
  const std::filesystem::path folder = folderOf(target);
  if (auto made = files.createFolders(folder); !made) return made;

  const std::filesystem::path temporary = temporaryPath(target);
  if (!writeTemporary(files, data, temporary)) return unknown();
  if (!files.rename(temporary, target)) {
    (void)files.remove(temporary);
    return unknown();
  }
  flushFolder(folder, files);
  return {};
}

Platform::Expected<void> DurableWrite::create(std::string_view data,
                                              const std::filesystem::path& target,
                                              Platform::FileSystem& files) {
  const std::filesystem::path folder = folderOf(target);
  if (auto made = files.createFolders(folder); !made) return made;

  const std::filesystem::path temporary = temporaryPath(target);
  if (!writeTemporary(files, std::as_bytes(std::span(data)), temporary)) return unknown();
  // Testing for the name and then renaming would let another process take it in between.
  if (const auto moved = files.moveWithoutReplacing(temporary, target); !moved) {
    (void)files.remove(temporary);
    // This cause is handed through so that a caller can tell a taken name from a failed write.
    if (moved.error().code == std::errc::file_exists) return moved;
    return unknown();
  }
  flushFolder(folder, files);
  return {};
}

}  // namespace StreamBase
