/*
 * Binds a store to the folder of one account and church, and does its groundwork: finding kinds,
 * building paths, and listing and numbering files. numbered lists a folder with the highest number
 * first, keep uses that to file something under the next number, and quarantine goes through keep
 * to move a kind's file into "unreadable". None of these methods takes a lock itself.
 */
#include "SetupStore/SetupStore.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "Platform/Base/Precondition.h"
#include "Platform/Files/UserFolders.h"
#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "StreamBase/DurableWrite.h"

namespace SetupStore {

namespace fs = std::filesystem;

namespace {

std::map<std::string, SetupKind, std::less<>> kindsByName(const std::vector<SetupKind>& kinds) {
  std::map<std::string, SetupKind, std::less<>> byName;
  for (const SetupKind& kind : kinds) {
    // For a repeated name, emplace keeps the first kind and reports false, which stops the program
    // here.
    const bool added = byName.emplace(kind.name(), kind).second;
    TESSARY_PRECONDITION(added, "a setup store's kinds have different names");
  }
  return byName;
}

}  // namespace

fs::path SetupStore::defaultRoot() { return Platform::dataHome() / "Tessary" / "Setups"; }

std::string SetupStore::encode(std::string_view name) { return SetupNames::encode(name); }

// Both names are encoded before they join the path, so a "/" in one cannot add a folder level.
// Account "A1" with an empty church name gives "+a1/+" under the root.
SetupStore::SetupStore(const fs::path& root, std::string_view account, std::string_view church,
                       const std::vector<SetupKind>& kinds, std::function<bool()> volunteerLock,
                       SetAside setAside, std::string timeZone, Clock now,
                       Platform::FileSystem& files)
    : folder_(root / encode(account) / encode(church)),
      kinds_(kindsByName(kinds)),
      now_(std::move(now)),
      isVolunteerLocked_(std::move(volunteerLock)),
      timeZone_(std::move(timeZone)),
      setAside_(std::move(setAside)),
      files_(files) {}

SetupResult<const SetupKind*> SetupStore::kind(std::string_view name) const {
  const auto found = kinds_.find(name);
  if (found == kinds_.end()) return refused(SetupStoreError::unknownKind(std::string(name)));
  // Points into kinds_, so the pointer must not outlive the store.
  return &found->second;
}

fs::path SetupStore::keyURL(std::string_view kind, std::int64_t version) const {
  return folder_ / SetupNames::kindFileName(kind, version);
}

// The version is part of the folder name: a kind "scenes" at version 4 uses "backups/scenes.v4",
// apart from the backups of version 3.
fs::path SetupStore::backupsFolder(const SetupKind& kind) const {
  return folder_ / "backups" / SetupNames::kindVersion(kind.name(), kind.version());
}

// Every failure gives nothing, a missing file and one over the limit alike. A caller that must
// tell them apart calls readWholeFile itself, as unlockedRestore does.
std::optional<std::string> SetupStore::readFile(const fs::path& file) {
  Platform::Expected<std::string> bytes = files_.readWholeFile(file, largestSetupFile);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

SetupStore::Numbered SetupStore::numbered(const fs::path& folder) {
  Numbered files;
  const Platform::Expected<std::vector<std::string>> names = files_.listFolder(folder);
  // A folder that cannot be listed looks the same as an empty one.
  if (!names) return files;
  for (const std::string& name : *names) {
    if (const auto number = SetupNames::fileNumber(name))
      files.emplace_back(*number, folder / name);
  }
  // Sorted by the parsed number, because as text "1000000.json" would come before "999999.json".
  // Files with equal numbers stay in listing order.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  return files;
}

// Judges by file names alone, so a damaged file of a newer version counts too. At version 4, files
// of versions 3, 4 and 6 give just 6. The result is in listing order, not sorted.
std::vector<std::int64_t> SetupStore::newerVersions(const SetupKind& kind) {
  std::vector<std::int64_t> versions;
  const Platform::Expected<std::vector<std::string>> names = files_.listFolder(folder_);
  if (!names) return versions;
  for (const std::string& name : *names) {
    const auto version = SetupNames::kindFileVersion(name, kind.name());
    if (version && *version > kind.version()) versions.push_back(*version);
  }
  return versions;
}

// The place function gets the target path and must fail with file_exists, leaving the file there
// alone, when the name is taken; the loop depends on that.
Platform::Expected<void> SetupStore::keep(const fs::path& subfolder, std::string_view prefix,
                                          const Place& place) {
  const fs::path target = folder_ / subfolder;
  if (auto made = files_.createFolders(target); !made) return made;
  const Numbered present = numbered(target);
  // The highest number in the folder counts, whatever the prefix, so quarantined files of all
  // kinds share one sequence: after "scenes.v4.000003.json" comes 4. Gaps below it are not filled.
  std::int64_t number = present.empty() ? 0 : present.front().first;
  // A name that is taken (by a file that appeared since the listing) moves on to the next
  // number: filing never replaces a file.
  for (;;) {
    // Tested before the increment, which would overflow at the largest value.
    if (number == std::numeric_limits<std::int64_t>::max()) {
      return Platform::failedWithSystemError(EOVERFLOW,
                                             "No number is left to file the setup under.");
    }
    ++number;
    const Platform::Expected<void> placed =
        place(target / SetupNames::numberedName(prefix, number));
    // Only a taken name is worth another number; any other error would repeat, or hide its cause,
    // so it goes back at once.
    if (placed || placed.error().code != std::errc::file_exists) return placed;
  }
}

Platform::Expected<void> SetupStore::quarantine(const SetupKind& kind, std::int64_t version) {
  const fs::path file = keyURL(kind.name(), version);
  const Platform::Expected<void> moved =
      keep("unreadable", SetupNames::kindVersion(kind.name(), version) + ".",
           [&](const fs::path& target) { return files_.moveWithoutReplacing(file, target); });
  if (!moved) return moved;
  // The move changed two folders, so both are flushed, the one with the new name first.
  StreamBase::DurableWrite::flushFolder(folder_ / "unreadable", files_);
  StreamBase::DurableWrite::flushFolder(folder_, files_);
  // Reached only after a successful move. The callback may be unset, and it runs inside this call,
  // under any lock the caller holds.
  if (setAside_) setAside_(kind.name(), version);
  return {};
}

std::int64_t SetupStore::generation(const std::string& kind) const {
  const auto found = generations_.find(kind);
  // Uses find because operator[] would add an entry and cannot be called in a const method.
  return found == generations_.end() ? 0 : found->second;
}

}  // namespace SetupStore
