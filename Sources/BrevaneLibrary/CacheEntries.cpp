/*
 * Makes cache folders and writes cache files, removing something only after a first attempt has
 * failed and then trying once more.
 */
#include "BrevaneLibrary/CacheEntries.h"

#include "StreamBase/DurableWrite.h"

namespace BrevaneLibrary {

Platform::Expected<void> makeCacheFolder(const std::filesystem::path& folder,
                                         Platform::FileSystem& files) {
  const Platform::Expected<void> made = files.createFolders(folder);
  // A folder that exists and can be listed is not what stands in the way, so the failure is
  // returned and nothing is removed.
  if (made || !files.exists(folder) || files.listFolder(folder)) return made;
  if (!files.remove(folder)) return made;
  return files.createFolders(folder);
}

Platform::Expected<void> writeCacheFile(std::string_view data, const std::filesystem::path& file,
                                        Platform::FileSystem& files) {
  if (auto made = makeCacheFolder(file.parent_path(), files); !made) return made;
  const Platform::Expected<void> written = StreamBase::DurableWrite::write(data, file, files);
  if (written) return written;
  bool cleared = false;
  for (const std::filesystem::path& place :
       {file, StreamBase::DurableWrite::temporaryPath(file)}) {
    // Only a place that lists as a folder is removed, so an ordinary file survives a failed write.
    // Both places are tried, as either can block it.
    if (files.listFolder(place) && files.removeTree(place)) cleared = true;
  }
  if (!cleared) return written;
  return StreamBase::DurableWrite::write(data, file, files);
}

}  // namespace BrevaneLibrary
