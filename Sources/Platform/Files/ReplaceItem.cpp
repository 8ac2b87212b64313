#include "Platform/Files/ReplaceItem.h"

namespace Platform {

Expected<void> replaceItem(const std::filesystem::path& staging,
                           const std::filesystem::path& target, FileSystem& files) {
  if (!files.exists(target)) {
    // Something may take the name in between: then it is replaced like any other.
    const Expected<void> moved = files.moveWithoutReplacing(staging, target);
    if (moved || moved.error().code != std::errc::file_exists) return moved;
  }
  const Expected<void> exchanged = files.exchange(staging, target);
  if (!exchanged) return exchanged;
  (void)files.removeTree(staging);
  return {};
}

}  // namespace Platform
