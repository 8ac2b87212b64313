/*
 * Keeps the one pending upload on disk and clears away the trimmed files it no longer needs. The
 * folder is brought to a fixed form once, at construction, because reading and removing compare
 * the upload's file path with it element by element. The JSON form and that comparison are left to
 * `PendingFile`; this code decides which files are written and deleted.
 */
#include "Pellora/Upload/PendingStore.h"

#include "Pellora/SmallFile.h"
#include "Pellora/Upload/PendingFile.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Random/Uuid.h"
#include "StreamBase/DurableWrite.h"

namespace Pellora {

namespace {

// The folder as the uploads' file addresses name it, so that "directly in the folder" is one
// comparison of paths: absolute, lexically normal, without a trailing "/".
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(folder, error);
  if (error) return folder;
  auto normal = absolute.lexically_normal();
  // A path ending in "/" has an empty last element: "/a/b/" becomes "/a/b", which equals the
  // parent path of "/a/b/x.mp4".
  if (!normal.has_filename()) normal = normal.parent_path();
  return normal;
}

}  // namespace

PendingStore::PendingStore(std::filesystem::path folder) : folder_(normalFolder(folder)) {}

std::optional<PendingUpload> PendingStore::read() const {
  const auto bytes = SmallFile::read(pendingFile());
  if (!bytes) return std::nullopt;
  return PendingFile::decoded(*bytes, folder_);
}

Platform::Expected<void> PendingStore::save(const PendingUpload& upload) const {
  const auto bytes = PendingFile::encoded(upload);
  if (!bytes) return Platform::failed(bytes.error());
  return StreamBase::DurableWrite::write(*bytes, pendingFile());
}

Platform::Expected<Platform::Url> PendingStore::newTrimFile() const {
  auto& files = Platform::PosixFileSystem::shared();
  if (auto made = files.createFolders(folder_); !made) return Platform::failed(made.error());
  std::string kept;
  // Looked up before anything is deleted, so that an upload still waiting keeps its file.
  if (const auto pending = read()) kept = pending->file.lastPathComponent();
  const auto names = files.listFolder(folder_);
  // A folder that cannot be listed counts as empty: nothing is deleted, and the new address is
  // still given.
  for (const auto& name : names.value_or(std::vector<std::string>{})) {
    if (name.ends_with(".mp4") && name != kept) (void)files.remove(folder_ / name);
  }
  return Platform::Url::fromFilePath(folder_ / (Platform::newUuidText() + ".mp4"));
}

void PendingStore::remove(const PendingUpload& upload) const {
  std::error_code ignored;
  // A file address outside the folder is not followed; only "pending.json" is deleted then.
  if (const auto file = PendingFile::pathIn(folder_, upload.file)) {
    std::filesystem::remove(*file, ignored);
  }
  std::filesystem::remove(pendingFile(), ignored);
}

}  // namespace Pellora
