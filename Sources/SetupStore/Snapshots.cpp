/*
 * Writes, lists and prunes snapshots of the whole setup. Both kinds of snapshot go through
 * writeSnapshot, which numbers them in one shared sequence, so sorting by id gives their order
 * without relying on the clock. Old snapshots are removed only after the new one has been written,
 * so a failed write costs none of them. The helpers expect the lock held, and missingKinds uses
 * unlockedLoad because load would lock again.
 */
#include <algorithm>
#include <cerrno>
#include <limits>

#include "Platform/Random/Uuid.h"
#include "SetupStore/SetupNames.h"
#include "SetupStore/SetupStore.h"
#include "SetupStore/SnapshotCalendar.h"
#include "SetupStore/SnapshotFile.h"
#include "StreamBase/DurableWrite.h"

namespace SetupStore {

namespace fs = std::filesystem;

fs::path SetupStore::snapshotURL(std::string_view id) const {
  return folder_ / "snapshots" / (std::string(id) + ".json");
}

std::vector<SetupSnapshot> SetupStore::headers(std::optional<SnapshotKind> only) {
  std::vector<SetupSnapshot> found;
  const Platform::Expected<std::vector<std::string>> names =
      files_.listFolder(folder_ / "snapshots");
  // A folder that cannot be listed counts as holding no snapshots.
  if (!names) return found;
  std::vector<std::string> ids;
  for (const std::string& name : *names) {
    // Only names the store gives count, so that whatever is listed can also be restored.
    std::optional<std::string> id = SetupNames::snapshotIdOfFile(name);
    if (id && SetupNames::isSnapshotId(*id)) ids.push_back(std::move(*id));
  }
  // Ids begin with the zero-padded sequence number: the highest, the newest, comes first.
  std::sort(ids.begin(), ids.end(), std::greater<>());
  // A file that cannot be read or decoded is skipped, so it does not hide the others.
  for (std::string& id : ids) {
    const std::optional<std::string> bytes = readFile(snapshotURL(id));
    if (!bytes) continue;
    std::optional<SnapshotHeader> header = readSnapshotHeader(*bytes);
    if (!header || (only && header->kind != *only)) continue;
    found.push_back(SetupSnapshot{std::move(id), std::move(header->title), header->taken,
                                  header->kind,
                                  header->missing.value_or(std::vector<std::string>{})});
  }
  return found;
}

// Names the kinds that have something on disk but no payload in the call. A read-only or
// unreadable kind counts as well as a loaded one; a kind with no files is not missing. The names
// come out sorted, as kinds_ is a map.
SetupResult<std::vector<std::string>> SetupStore::missingKinds(const Payloads& payloads) {
  std::vector<std::string> missing;
  for (const auto& [name, kind] : kinds_) {
    if (payloads.contains(name)) continue;
    const SetupResult<SetupLoad> loaded = unlockedLoad(name, {});
    if (!loaded) return tl::unexpected(loaded.error());
    if (loaded->outcome != SetupLoad::Case::empty) missing.push_back(name);
  }
  return missing;
}

SetupResult<SetupSnapshot> SetupStore::writeSnapshot(SnapshotKind snapshotKind,
                                                     const std::string& title, Platform::Date taken,
                                                     const Payloads& payloads) {
  std::vector<SnapshotEntry> entries;
  for (const auto& [name, payload] : payloads) {  // in ascending order of name
    const auto found = kind(name);
    // An unknown kind ends the work before anything is written.
    if (!found) return tl::unexpected(found.error());
    entries.push_back(SnapshotEntry{
        name, Envelope{(*found)->version(), taken, Envelope::checksumOf(payload), payload}});
  }
  SetupResult<std::vector<std::string>> missing = missingKinds(payloads);
  if (!missing) return tl::unexpected(missing.error());

  // Starting from 0 gives the first snapshot number 1; after a highest of 12 comes 13.
  std::int64_t highest = 0;
  for (const SetupSnapshot& snapshot : headers(std::nullopt)) {
    highest = std::max(highest, SetupNames::snapshotSequence(snapshot.id).value_or(0));
  }
  // Adding 1 to the largest value would be signed overflow, which is undefined.
  if (highest == std::numeric_limits<std::int64_t>::max()) {
    return failedOnDisk(Platform::Failure{std::error_code(EOVERFLOW, std::generic_category()),
                                          "No number is left for a new snapshot."});
  }
  const std::string id = SetupNames::snapshotId(highest + 1, Platform::newUuidText());

  const SnapshotFile file{SnapshotFile::currentVersion,
                          title,
                          taken,
                          snapshotKind,
                          missing->empty() ? std::nullopt : std::optional(*missing),
                          std::move(entries)};
  const Platform::Expected<std::string> text = Envelope::fileText(file);
  if (!text) return failedOnDisk(text.error());
  if (auto written = StreamBase::DurableWrite::write(*text, snapshotURL(id), files_); !written) {
    return failedOnDisk(written.error());
  }
  return SetupSnapshot{id, title, taken, snapshotKind, std::move(*missing)};
}

void SetupStore::pruneAsStreamed() {
  // Usual-Sunday snapshots are not in this list, so they cannot be pruned here.
  const std::vector<SetupSnapshot> all = headers(SnapshotKind::asStreamed);
  std::set<std::string> retain;
  for (std::size_t index = 0; index < all.size() && index < asStreamedKept; ++index) {
    retain.insert(all[index].id);
  }
  // The last snapshot of each of the most recent Sundays that have any.
  std::vector<Platform::Date> sundays;
  // Going from newest to oldest, the first snapshot met for a Sunday is the last one taken that
  // day, and later matches are skipped. The walk ends at the fifth distinct Sunday. A snapshot may
  // be retained by both rules: with twenty snapshots on twenty Sundays, the four Sunday picks are
  // already among the newest twelve, so twelve stay.
  for (const SetupSnapshot& snapshot : all) {
    const std::optional<Platform::Date> day =
        SnapshotCalendar::sundayStart(snapshot.taken, timeZone_);
    if (!day) continue;
    if (std::find(sundays.begin(), sundays.end(), *day) != sundays.end()) continue;
    if (sundays.size() == static_cast<std::size_t>(sundaysKept)) break;
    sundays.push_back(*day);
    retain.insert(snapshot.id);
  }
  for (const SetupSnapshot& snapshot : all) {
    if (!retain.contains(snapshot.id)) (void)files_.remove(snapshotURL(snapshot.id));
  }
}

SetupResult<std::optional<SetupSnapshot>> SetupStore::takeAsStreamedSnapshot(
    const Payloads& payloads) {
  const std::lock_guard hold(lock_);
  if (payloads.empty()) return std::nullopt;
  // Read once, so that the title, the header and the envelopes carry the same moment.
  const Platform::Date taken = now_();
  SetupResult<SetupSnapshot> written = writeSnapshot(
      SnapshotKind::asStreamed, SnapshotCalendar::personDate(taken, timeZone_) + ", as streamed",
      taken, payloads);
  if (!written) return tl::unexpected(written.error());
  // The new snapshot has the highest number and so is among the newest twelve.
  pruneAsStreamed();
  return std::optional(std::move(*written));
}

SetupResult<SetupSnapshot> SetupStore::markUsualSunday(const Payloads& payloads) {
  const std::lock_guard hold(lock_);
  // An empty function means that there is no volunteer lock.
  if (isVolunteerLocked_ && isVolunteerLocked_()) {
    return refused(SetupStoreError::lockedByVolunteerProfile());
  }
  if (payloads.empty()) return refused(SetupStoreError::nothingToSnapshot());
  // writeSnapshot would merely record missing kinds; a usual Sunday is refused for them.
  const SetupResult<std::vector<std::string>> missing = missingKinds(payloads);
  if (!missing) return tl::unexpected(missing.error());
  std::set<std::string> blocked(missing->begin(), missing->end());
  for (const auto& [name, payload] : payloads) {
    const auto found = kind(name);
    if (!found) return tl::unexpected(found.error());
    // A kind with a newer version's file refuses saves, so its payload could not be put back by a
    // restore.
    if (!newerVersions(**found).empty()) blocked.insert(name);
  }
  if (!blocked.empty()) {
    return refused(SetupStoreError::wouldBePartial({blocked.begin(), blocked.end()}));
  }
  // Listed before the write, so that the new snapshot is not among those removed below.
  const std::vector<SetupSnapshot> old = headers(SnapshotKind::usual);
  SetupResult<SetupSnapshot> written =
      writeSnapshot(SnapshotKind::usual, "Our usual Sunday", now_(), payloads);
  if (!written) return written;
  // If a removal fails, two usual Sundays remain, and usualSunday still returns the newer.
  for (const SetupSnapshot& snapshot : old) (void)files_.remove(snapshotURL(snapshot.id));
  return written;
}

std::vector<SetupSnapshot> SetupStore::snapshots() {
  const std::lock_guard hold(lock_);
  return headers(std::nullopt);
}

std::optional<SetupSnapshot> SetupStore::usualSunday() {
  std::vector<SetupSnapshot> all;
  {
    // The lock covers the file work; the search below runs on a local list, whose first usual
    // entry is the newest.
    const std::lock_guard hold(lock_);
    all = headers(std::nullopt);
  }
  for (SetupSnapshot& snapshot : all) {
    if (snapshot.kind == SnapshotKind::usual) return std::move(snapshot);
  }
  return std::nullopt;
}

}  // namespace SetupStore
