/*
 * Finds the payload a kind should start from and moves files of newer versions out of the way. The
 * public functions take the lock, while unlockedLoad and passing expect it held, which lets the
 * snapshot code reuse unlockedLoad. A load also leaves a trace for saving: the kind's name goes
 * into damaged_ when its current file exists but did not pass, and the next save then quarantines
 * that file instead of backing it up.
 */
#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "SetupStore/SetupStore.h"

namespace SetupStore {

namespace fs = std::filesystem;

std::optional<SetupLoaded> SetupStore::passing(const fs::path& file, std::int64_t version,
                                               SetupSource source, const Accepts& accepts) {
  const std::optional<std::string> bytes = readFile(file);
  if (!bytes) return std::nullopt;
  std::optional<Envelope> envelope = Envelope::read(*bytes);
  // The version inside the envelope must agree with the one the file name stands for, so a version
  // 3 envelope under a version 4 name is passed over.
  if (!envelope || envelope->version != version) return std::nullopt;
  if (accepts && !accepts(envelope->payload, version)) return std::nullopt;
  return SetupLoaded{std::move(envelope->payload), version, source};
}

SetupResult<SetupLoad> SetupStore::unlockedLoad(std::string_view name, const Accepts& accepts) {
  const auto found = kind(name);
  if (!found) return tl::unexpected(found.error());
  const SetupKind& kind = **found;

  const fs::path current = keyURL(kind.name(), kind.version());
  // Existence is asked separately because passing gives the same nothing for an absent file and a
  // rejected one; anyFile later separates unreadable from empty.
  bool anyFile = files_.exists(current);
  std::optional<SetupLoaded> result =
      passing(current, kind.version(), SetupSource::current(), accepts);
  if (result) {
    damaged_.erase(kind.name());
  } else if (anyFile) {
    // A file whose envelope checks but whose payload accepts refused is marked too.
    damaged_.insert(kind.name());
  }

  if (!result) {
    const Numbered backups = backupFiles(kind);
    for (std::size_t index = 0; index < backups.size() && !result; ++index) {
      // Positions count from 1, so the newest backup, at index 0, is reported as backup 1.
      const auto position = static_cast<std::int64_t>(index + 1);
      result =
          passing(backups[index].second, kind.version(), SetupSource::backup(position), accepts);
    }
    if (!backups.empty()) anyFile = true;
  }

  for (std::size_t index = 0; index < kind.olderVersions().size() && !result; ++index) {
    const std::int64_t older = kind.olderVersions()[index];
    const fs::path file = keyURL(kind.name(), older);
    anyFile = anyFile || files_.exists(file);
    result = passing(file, older, SetupSource::older(), accepts);
  }

  // Looked up last so that a read-only load still carries whatever payload was found. With files
  // of versions 5 and 7 beside a kind at version 4, it reports 7.
  const std::vector<std::int64_t> newer = newerVersions(kind);
  if (!newer.empty()) {
    return SetupLoad::readOnly(std::move(result), *std::max_element(newer.begin(), newer.end()));
  }
  if (result) return SetupLoad::loaded(std::move(*result));
  return anyFile ? SetupLoad::unreadable() : SetupLoad::empty();
}

SetupResult<SetupLoad> SetupStore::load(std::string_view kind, const Accepts& accepts) {
  return loadWithGeneration(kind, accepts).map([](GenerationalLoad loaded) {
    return std::move(loaded.load);
  });
}

SetupResult<SetupStore::GenerationalLoad> SetupStore::loadWithGeneration(std::string_view kind,
                                                                         const Accepts& accepts) {
  const std::lock_guard hold(lock_);
  SetupResult<SetupLoad> loaded = unlockedLoad(kind, accepts);
  if (!loaded) return tl::unexpected(loaded.error());
  // Read under the same hold of the lock as the payload, so passing it to save as basedOn detects
  // a save made in between.
  return GenerationalLoad{std::move(*loaded), generation(std::string(kind))};
}

SetupResult<void> SetupStore::setAsideNewerVersions(std::string_view name) {
  const std::lock_guard hold(lock_);
  const auto found = kind(name);
  if (!found) return tl::unexpected(found.error());
  const SetupKind& kind = **found;
  bool moved = false;
  for (const std::int64_t version : newerVersions(kind)) {
    if (auto done = quarantine(kind, version); !done) return failedOnDisk(done.error());
    moved = true;
  }
  if (moved) ++generations_[kind.name()];
  return {};
}

SetupResult<std::vector<std::string>> SetupStore::backups(std::string_view name) {
  // Needs no lock, since kinds_ is const.
  const auto found = kind(name);
  if (!found) return tl::unexpected(found.error());
  const std::lock_guard hold(lock_);
  std::vector<std::string> payloads;
  for (const auto& [number, file] : backupFiles(**found)) {
    const std::optional<std::string> bytes = readFile(file);
    if (!bytes) continue;
    if (std::optional<Envelope> envelope = Envelope::read(*bytes)) {
      payloads.push_back(std::move(envelope->payload));
    }
  }
  return payloads;
}

}  // namespace SetupStore
