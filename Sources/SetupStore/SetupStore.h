#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Time/Date.h"
#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupLoad.h"
#include "SetupStore/SetupSnapshot.h"
#include "SetupStore/SetupStoreError.h"

namespace SetupStore {

// The setup of one church of one account, kept as a folder of small checksummed files: one
// current file per kind and format version ("scenes.v4.json"), numbered backups of each file's
// earlier contents ("backups/scenes.v4/000012.json"), a quarantine for files that could not be
// used ("unreadable/scenes.v4.000003.json") and whole-setup snapshots ("snapshots/").
//
// Every public operation holds the store's one lock from start to end, so loads, saves and
// snapshots of all kinds never overlap. The lock is not re-entrant: the functions handed to the
// store (the acceptance test of a load, setAside, the clock, the volunteer lock, a restore's
// migration) run under it and must not call back into the store. The file work is done on the
// calling thread: call it from a queue of its own, never the render or mix thread.
class SetupStore {
 public:
  // Whether a load takes a payload written in a version; an empty function takes every one.
  using Accepts = std::function<bool(std::string_view payload, std::int64_t version)>;
  // Told of every file the store moves into "unreadable": the kind's name and the version.
  using SetAside = std::function<void(const std::string& kind, std::int64_t version)>;
  using Clock = std::function<Platform::Date()>;
  // Rewrites a snapshot entry's payload (kind, payload, its older version) in the kind's current
  // version; a failure ends the restore and reaches its caller.
  using Migration = std::function<Platform::Expected<std::string>(
      const std::string& kind, const std::string& payload, std::int64_t version)>;
  using Payloads = std::map<std::string, std::string>;

  struct GenerationalLoad {
    SetupLoad load;
    // Saves and set-asides of the kind made through this store object so far.
    std::int64_t generation;
  };

  static constexpr std::int64_t backupsKept = 5;
  static constexpr std::int64_t asStreamedKept = 12;
  static constexpr std::int64_t sundaysKept = 4;

  // $XDG_DATA_HOME (or ~/.local/share), then "Tessary/Setups".
  static std::filesystem::path defaultRoot();
  // An account or church name as a folder name (see SetupNames::encode).
  static std::string encode(std::string_view name);

  // Touches no file. The folder is root / encode(account) / encode(church). Two kinds of one
  // name stop the program. `timeZone` is an IANA zone name ("Europe/London"), used for the
  // titles of snapshots and for telling which were taken on a Sunday.
  SetupStore(const std::filesystem::path& root, std::string_view account, std::string_view church,
             const std::vector<SetupKind>& kinds, std::function<bool()> volunteerLock,
             SetAside setAside, std::string timeZone, Clock now = Platform::Date::now,
             Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  SetupStore(const SetupStore&) = delete;
  SetupStore& operator=(const SetupStore&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // --- Loading ---------------------------------------------------------------------------
  // The best payload of a kind: its current file, then its backups newest first, then the files
  // of its older versions newest first; the first that can be read, checks, is of the version
  // looked for and is accepted. Fails only with unknownKind.
  SetupResult<SetupLoad> load(std::string_view kind, const Accepts& accepts = {});
  SetupResult<GenerationalLoad> loadWithGeneration(std::string_view kind,
                                                   const Accepts& accepts = {});
  // Moves every file of a newer version of the kind into "unreadable", so that it can be saved
  // again. Stops at the first file that cannot be moved.
  SetupResult<void> setAsideNewerVersions(std::string_view kind);
  // The payloads of the kind's backups that check, newest first.
  SetupResult<std::vector<std::string>> backups(std::string_view kind);

  // --- Saving ----------------------------------------------------------------------------
  // Replaces the kind's current file with a new envelope around the payload, after copying the
  // previous file into the backups (keeping the newest five) or, when it is damaged, moving it
  // into "unreadable". Refused with readOnly while a newer version's file exists, and with stale
  // when `basedOn` is not the kind's generation.
  SetupResult<void> save(std::string_view kind, std::string_view payload,
                         std::optional<std::int64_t> basedOn = std::nullopt);
  // How many numbered files "unreadable" holds.
  std::int64_t unreadableCount();

  // --- Snapshots -------------------------------------------------------------------------
  // A new as-streamed snapshot of the payloads (nothing when there are none), then the pruning
  // that keeps the newest twelve and the last one of each of the four most recent Sundays.
  SetupResult<std::optional<SetupSnapshot>> takeAsStreamedSnapshot(const Payloads& payloads);
  // A new usual-Sunday snapshot in place of the old one.
  SetupResult<SetupSnapshot> markUsualSunday(const Payloads& payloads);
  // Every readable snapshot, newest first.
  std::vector<SetupSnapshot> snapshots();
  // The newest readable usual-Sunday snapshot.
  std::optional<SetupSnapshot> usualSunday();

  // --- Restoring -------------------------------------------------------------------------
  // Saves every kind of the snapshot again, after proving that the whole snapshot reads and
  // fits the store; only a failing save can leave it half done (restoreIncomplete).
  SetupResult<void> restore(std::string_view id, const Migration& migrate = {});
  SetupResult<void> restoreUsualSunday(const Migration& migrate = {});

 private:
  using Numbered = std::vector<std::pair<std::int64_t, std::filesystem::path>>;
  // Puts a file under a name that the store chose; fails with file_exists when it is taken.
  using Place = std::function<Platform::Expected<void>(const std::filesystem::path&)>;

  // Helpers for the operations, called with the lock held.
  SetupResult<const SetupKind*> kind(std::string_view name) const;
  std::filesystem::path keyURL(std::string_view kind, std::int64_t version) const;
  std::filesystem::path backupsFolder(const SetupKind& kind) const;
  std::optional<std::string> readFile(const std::filesystem::path& file);
  Numbered numbered(const std::filesystem::path& folder);
  Numbered backupFiles(const SetupKind& kind) { return numbered(backupsFolder(kind)); }
  std::vector<std::int64_t> newerVersions(const SetupKind& kind);
  Platform::Expected<void> keep(const std::filesystem::path& subfolder, std::string_view prefix,
                                const Place& place);
  Platform::Expected<void> quarantine(const SetupKind& kind, std::int64_t version);
  std::int64_t generation(const std::string& kind) const;

  std::optional<SetupLoaded> passing(const std::filesystem::path& file, std::int64_t version,
                                     SetupSource source, const Accepts& accepts);
  SetupResult<SetupLoad> unlockedLoad(std::string_view kind, const Accepts& accepts);
  SetupResult<void> unlockedSave(std::string_view kind, std::string_view payload,
                                 std::optional<std::int64_t> basedOn);
  void pruneBackups(const SetupKind& kind);

  SetupResult<SetupSnapshot> writeSnapshot(SnapshotKind kind, const std::string& title,
                                           Platform::Date taken, const Payloads& payloads);
  SetupResult<std::vector<std::string>> missingKinds(const Payloads& payloads);
  std::vector<SetupSnapshot> headers(std::optional<SnapshotKind> only);
  std::filesystem::path snapshotURL(std::string_view id) const;
  void pruneAsStreamed();
  SetupResult<void> unlockedRestore(std::string_view id, const Migration& migrate);

  const std::filesystem::path folder_;
  const std::map<std::string, SetupKind, std::less<>> kinds_;
  const Clock now_;
  const std::function<bool()> isVolunteerLocked_;
  const std::string timeZone_;
  const SetAside setAside_;
  Platform::FileSystem& files_;

  std::mutex lock_;
  std::map<std::string, std::int64_t, std::less<>> generations_;
  std::set<std::string, std::less<>> damaged_;
};

}  // namespace SetupStore
