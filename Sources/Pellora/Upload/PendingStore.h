#pragma once

#include <filesystem>
#include <optional>

#include "Pellora/SentMarks.h"
#include "Pellora/Upload/PendingUpload.h"
#include "Platform/Base/Failure.h"
#include "Platform/Files/Url.h"

namespace Pellora {

// The folder of the one pending upload: its "pending.json", the trimmed ".mp4" files and the
// marks of sent sermons. Keeps nothing in memory and takes no lock: one task at a time uses it.
// Every save replaces "pending.json" durably, so a crash leaves the last saved upload or the one
// before it.
class PendingStore {
 public:
  // Touches nothing until an operation runs.
  explicit PendingStore(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path pendingFile() const { return folder_ / "pending.json"; }

  // The saved upload; nothing, with no message and the file left alone, when there is none or
  // it does not read as one (PendingFile::decoded).
  std::optional<PendingUpload> read() const;

  // Makes the folder when needed and replaces "pending.json" whole; on failure the previous
  // file stays as it was.
  [[nodiscard]] Platform::Expected<void> save(const PendingUpload& upload) const;

  // The address of a file not yet made for the next trim: an upper-case UUID ".mp4" in the
  // folder. First deletes every ".mp4" file of the folder (case-sensitive) but the saved
  // upload's own. Fails only when the folder cannot be made.
  [[nodiscard]] Platform::Expected<Platform::Url> newTrimFile() const;

  // Deletes the upload's file, when it lies directly in the folder, and "pending.json";
  // failures, a file already gone included, are passed over.
  void remove(const PendingUpload& upload) const;

  SentMarks marks() const { return SentMarks(folder_ / "sent.json"); }

 private:
  std::filesystem::path folder_;
};

}  // namespace Pellora
