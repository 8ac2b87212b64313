/*
 * Puts a snapshot's entries back as the live setup in two passes. The first checks every entry and
 * prepares its payload in memory, migrating older ones; the second saves the prepared payloads one
 * by one. Both public calls take lock_ and then run unlockedRestore, which takes no lock itself.
 */
#include "SetupStore/SetupNames.h"
#include "SetupStore/SetupStore.h"
#include "SetupStore/SnapshotFile.h"

namespace SetupStore {

SetupResult<void> SetupStore::unlockedRestore(std::string_view id, const Migration& migrate) {
  const std::string snapshotId(id);
  // Only an id of the store's own form names a file, and only one inside "snapshots".
  if (!SetupNames::isSnapshotId(id)) return refused(SetupStoreError::noSuchSnapshot(snapshotId));
  const Platform::Expected<std::string> bytes =
      files_.readWholeFile(snapshotURL(id), largestSetupFile);
  if (!bytes) {
    // A file over the size limit is there but cannot be used, so it is told apart from the other
    // read failures.
    if (bytes.error().code == std::errc::file_too_large) {
      return refused(SetupStoreError::snapshotUnreadable(snapshotId));
    }
    return refused(SetupStoreError::noSuchSnapshot(snapshotId));
  }
  const std::optional<SnapshotFile> file = readSnapshotFile(*bytes);
  if (!file) return refused(SetupStoreError::snapshotUnreadable(snapshotId));

  for (const SnapshotEntry& entry : file->entries) {
    if (Envelope::checksumOf(entry.envelope.payload) != entry.envelope.checksum) {
      return refused(SetupStoreError::snapshotUnreadable(snapshotId));
    }
  }

  std::vector<std::pair<std::string, std::string>> prepared;
  for (const SnapshotEntry& entry : file->entries) {
    const auto found = kind(entry.name);
    if (!found) return tl::unexpected(found.error());
    const SetupKind& kind = **found;
    // One kind with a file of a newer version stops the whole restore, before any kind is saved.
    if (!newerVersions(kind).empty()) return refused(SetupStoreError::readOnly(kind.name()));
    // For a kind at version 4, an entry of version 5 is refused, one of version 4 is used as it
    // is, and one of version 3 goes through migrate.
    const std::int64_t version = entry.envelope.version;
    if (version > kind.version()) {
      return refused(SetupStoreError::snapshotFromNewerBuild(kind.name(), version));
    }
    if (version == kind.version()) {
      prepared.emplace_back(kind.name(), entry.envelope.payload);
      continue;
    }
    if (!migrate) return refused(SetupStoreError::needsMigration(kind.name(), version));
    Platform::Expected<std::string> migrated =
        migrate(kind.name(), entry.envelope.payload, version);
    if (!migrated) return failedOnDisk(migrated.error());
    prepared.emplace_back(kind.name(), std::move(*migrated));
  }

  std::vector<std::string> restored;
  for (const auto& [name, payload] : prepared) {
    // Kinds saved before a failure stay replaced, so the error carries their names. With a, b and
    // c prepared and b failing, it lists a as restored and b as failed; c is not tried.
    if (!unlockedSave(name, payload, std::nullopt)) {
      return refused(SetupStoreError::restoreIncomplete(std::move(restored), name));
    }
    restored.push_back(name);
  }
  return {};
}

SetupResult<void> SetupStore::restore(std::string_view id, const Migration& migrate) {
  const std::lock_guard hold(lock_);
  return unlockedRestore(id, migrate);
}

SetupResult<void> SetupStore::restoreUsualSunday(const Migration& migrate) {
  const std::lock_guard hold(lock_);
  const std::vector<SetupSnapshot> usual = headers(SnapshotKind::usual);
  if (usual.empty()) return refused(SetupStoreError::noSuchSnapshot("usual"));
  // Goes to unlockedRestore because restore would take lock_ a second time on the same thread.
  return unlockedRestore(usual.front().id, migrate);
}

}  // namespace SetupStore
