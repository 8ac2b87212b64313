/*
 * Creates a uniquely named folder and ties its removal to the object's lifetime. `placed_` decides
 * whether the destructor removes the tree, and both a move and a successful replacement set it.
 */
#include "BrevaneLibrary/StagingFolder.h"

#include "Platform/Files/ReplaceItem.h"
#include "Platform/Random/Uuid.h"

namespace BrevaneLibrary {

Platform::Expected<StagingFolder> StagingFolder::make(const std::filesystem::path& parent,
                                                      Platform::FileSystem& files) {
  std::filesystem::path path = parent / (".new-" + Platform::newUuidText());
  const Platform::Expected<void> made = files.createFolders(path);
  if (!made) return Platform::failed(made.error());
  return StagingFolder(std::move(path), files);
}

StagingFolder::StagingFolder(StagingFolder&& other) noexcept
    : path_(std::move(other.path_)), files_(other.files_), placed_(other.placed_) {
  // Without this the moved-from object's destructor would delete the folder the new object now
  // owns.
  other.placed_ = true;
}

StagingFolder::~StagingFolder() {
  if (!placed_) (void)files_->removeTree(path_);
}

Platform::Expected<void> StagingFolder::putInPlaceOf(const std::filesystem::path& target) {
  const Platform::Expected<void> replaced = Platform::replaceItem(path_, target, *files_);
  // Set only on success, so after a failure the destructor still cleans up.
  if (replaced) placed_ = true;
  return replaced;
}

}  // namespace BrevaneLibrary
