#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "InputKit/Contract/SourceRegistry.h"
#include "SceneCore/Program/SoundPage.h"
#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupStore.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {

// A church's input catalogue in its setup store, the setup record "inputs": read when the
// studio opens, written at every change, and turned into what the engine needs (the source
// registry and the live sound page). On a church's first opening it proposes a starting list
// from the computer's devices. No state of its own; called on the main queue.
class SavedInputs {
 public:
  using List = std::vector<SavedInput>;

  // What loading found.
  struct Loaded {
    enum class Case {
      current,   // the stored list, which may be changed
      readOnly,  // written by a newer build, or unreadable: must not be changed or saved
      empty,     // nothing was ever saved for this church
    };
    Case outcome;
    // current: the list. readOnly: the newest list of a version this build reads, when a newer
    // build wrote the record and there is one; none when the record cannot be read. empty: none.
    std::optional<List> list;

    static Loaded current(List list) { return {Case::current, std::move(list)}; }
    static Loaded readOnly(std::optional<List> readable) {
      return {Case::readOnly, std::move(readable)};
    }
    static Loaded empty() { return {Case::empty, std::nullopt}; }

    bool operator==(const Loaded&) const = default;
  };

  // Version 5; versions 1 to 4 are read with the same rules and written again as 5.
  inline static const SetupStore::SetupKind kind{"inputs", 5, {4, 3, 2, 1}};

  // Every change of a read-only list answers this.
  static constexpr std::string_view readOnlySentence =
      "These inputs were saved by a newer Tessary or cannot be read, so they cannot be changed "
      "here.";

  // A stored list longer than this is no catalogue of ours and is not read.
  static constexpr std::size_t mostRecords = 10'000;

  SavedInputs() = delete;

  // The church's list from its store. Never fails: whatever cannot be read is read-only with
  // nothing, left untouched for a build that can read it.
  static Loaded load(SetupStore::SetupStore& store);
  // Writes the list as the current record. Fails, touching nothing, when a record's level is
  // not finite or the store refuses or cannot write it.
  static SetupStore::SetupResult<void> save(const List& list, SetupStore::SetupStore& store);

  // The payload: a JSON array of the records in list order, the members of every object in
  // sorted order, without blanks. None when a record's level is not finite.
  static std::optional<std::string> encode(const List& list);
  // The list a payload holds; none when it is not JSON, not an array, holds more than
  // `mostRecords` records or any record cannot be read.
  static std::optional<List> decode(std::string_view payload);

  // A registry of one source per record, in list order, each at its first revision, with the
  // saved roles, pairings and identities restored. A record whose device an earlier record
  // already uses is left out.
  static InputKit::SourceRegistry registry(const List& list);
  // The list with every record's `who` taken from the registry, absent where the registry has
  // the default or no entry for it.
  static List remembering(List list, const InputKit::SourceRegistry& registry);
  // One entry per record with sound, keyed by its id: on unless `soundOff`, at its level.
  static SceneCore::SoundPage soundPage(const List& list);
  // For a first run: the first camera and then the first sound input the devices list, each
  // under a new id; none, one or two records.
  static List starting(const DeviceListing& devices);
};

}  // namespace Studio
