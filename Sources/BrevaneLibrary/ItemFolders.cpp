/*
 * Maps keys to paths in a church's items folder, and makes or lists that folder. An empty `path_`
 * marks a church without a folder, and the methods that use the path test for it first.
 */
#include "BrevaneLibrary/ItemFolders.h"

#include "BrevaneLibrary/CacheEntries.h"
#include "BrevaneLibrary/ItemEntryName.h"

namespace BrevaneLibrary {

ItemFolders::ItemFolders(const std::filesystem::path& churchFolder) {
  // Joining an empty path would give the relative "items", which lies in the working directory.
  if (!churchFolder.empty()) path_ = churchFolder / folderName;
}

std::optional<std::filesystem::path> ItemFolders::entry(std::string_view key) const {
  if (path_.empty()) return std::nullopt;
  return path_ / itemEntryName(key);
}

Platform::Expected<void> ItemFolders::make(Platform::FileSystem& files) const {
  if (path_.empty()) {
    return Platform::failed(std::make_error_code(std::errc::invalid_argument),
                            "The church has no library folder.");
  }
  // The parent comes first, since the items folder is made inside it.
  if (auto church = makeCacheFolder(path_.parent_path(), files); !church) return church;
  return makeCacheFolder(path_, files);
}

DownloadedKeys ItemFolders::keys(Platform::FileSystem& files) const {
  if (path_.empty()) return {};
  const auto names = files.listFolder(path_);
  return names ? DownloadedKeys(*names) : DownloadedKeys();
}

}  // namespace BrevaneLibrary
