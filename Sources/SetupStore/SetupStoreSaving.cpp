/*
 * Replaces a kind's current file in a fixed order: refusals first, then the previous file is
 * backed up or quarantined, then the new envelope is written. A refusal or a failed backup copy
 * therefore leaves the current file in place. The damaged_ marks come from loading, and the
 * generation counted here is what loadWithGeneration hands out.
 */
#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/DurableWrite.h"

namespace SetupStore {

namespace fs = std::filesystem;

SetupResult<void> SetupStore::unlockedSave(std::string_view name, std::string_view payload,
                                           std::optional<std::int64_t> basedOn) {
  const auto found = kind(name);
  if (!found) return tl::unexpected(found.error());
  const SetupKind& kind = **found;
  if (!newerVersions(kind).empty()) return refused(SetupStoreError::readOnly(kind.name()));
  // Without basedOn the save goes ahead regardless. A caller that loaded at generation 3 is
  // refused once another save has made it 4.
  if (basedOn && *basedOn != generation(kind.name())) {
    return refused(SetupStoreError::stale(kind.name()));
  }

  const fs::path target = keyURL(kind.name(), kind.version());
  if (auto made = files_.createFolders(folder_); !made) return failedOnDisk(made.error());
  if (files_.exists(target)) {
    std::optional<std::string> previous;
    // A marked file is not read again: previous stays empty and the file goes to quarantine, even
    // if its envelope would check.
    if (!damaged_.contains(kind.name())) {
      Platform::Expected<std::string> bytes = files_.readWholeFile(target, largestSetupFile);
      // A file too large to read counts as damaged; any other failure to read it says nothing
      // about the file, so the save ends rather than setting a good file aside.
      if (!bytes && bytes.error().code != std::errc::file_too_large) {
        return failedOnDisk(bytes.error());
      }
      if (bytes && Envelope::read(*bytes)) previous = std::move(*bytes);
    }
    if (previous) {
      const Platform::Expected<void> copied =
          keep(fs::path("backups") / SetupNames::kindVersion(kind.name(), kind.version()), "",
               [&](const fs::path& backup) {
                 // create, unlike the write below, must not replace a file: keep relies on a taken
                 // name being reported.
                 return StreamBase::DurableWrite::create(*previous, backup, files_);
               });
      if (!copied) return failedOnDisk(copied.error());
      pruneBackups(kind);
    } else if (auto moved = quarantine(kind, kind.version()); !moved) {
      return failedOnDisk(moved.error());
    }
  }

  const Envelope envelope{kind.version(), now_(), Envelope::checksumOf(payload),
                          std::string(payload)};
  const Platform::Expected<std::string> text = Envelope::fileText(envelope);
  if (!text) return failedOnDisk(text.error());
  if (auto written = StreamBase::DurableWrite::write(*text, target, files_); !written) {
    return failedOnDisk(written.error());
  }
  // Reached only after the write succeeded, so a failed save does not make the caller's generation
  // stale.
  damaged_.erase(kind.name());
  ++generations_[kind.name()];
  return {};
}

SetupResult<void> SetupStore::save(std::string_view kind, std::string_view payload,
                                   std::optional<std::int64_t> basedOn) {
  const std::lock_guard hold(lock_);
  return unlockedSave(kind, payload, basedOn);
}

void SetupStore::pruneBackups(const SetupKind& kind) {
  const Numbered backups = backupFiles(kind);
  // The list is newest first: of seven backups, indexes 5 and 6 go. A failed removal is ignored,
  // as the next pruning meets the file again.
  for (auto index = static_cast<std::size_t>(backupsKept); index < backups.size(); ++index) {
    (void)files_.remove(backups[index].second);
  }
}

std::int64_t SetupStore::unreadableCount() {
  const std::lock_guard hold(lock_);
  return static_cast<std::int64_t>(numbered(folder_ / "unreadable").size());
}

}  // namespace SetupStore
