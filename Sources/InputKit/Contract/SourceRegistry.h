#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tl/expected.hpp>

#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRefusal.h"
#include "InputKit/Contract/InputRole.h"
#include "InputKit/Contract/SavedSource.h"
#include "InputKit/Contract/SourceEntry.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// The engine's list of the church's sources, each with its configurations by revision. A plain
// value: every holder changes its own copy. A change gives a source a new revision, so the
// engine starts a new input for it while the old one may still be shown in a fade; the old
// revision is kept until the engine releases it.
//
// It also refuses a device that another source already uses, and says how a newly added sound
// should start. Entries are found by id, the first with the id; a refused operation leaves the
// registry as it was.
class SourceRegistry {
 public:
  using Entry = SourceEntry;
  using Saved = SavedSource;
  using Sources = std::unordered_set<StreamBase::SourceID>;
  using Keys = std::unordered_set<StreamBase::InputKey>;

  // What adding a source says about its sound.
  struct Added {
    StreamBase::InputKey key;         // its id and revision 0
    bool startsOff;                   // its sound starts switched off
    std::optional<std::string> note;  // `mixQuestion` or `echo` for the operator, or none
    bool mustBeHeard;                 // its sound is to be marked as one that must be heard

    bool operator==(const Added&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("key", &Added::key), field("startsOff", &Added::startsOff),
                                  field("note", &Added::note),
                                  field("mustBeHeard", &Added::mustBeHeard));
    }
  };

  // Which sound to keep on as the church's mix, and which sound devices to switch off.
  struct Mix {
    StreamBase::SourceID on;
    Sources off;

    bool operator==(const Mix&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("on", &Mix::on), field("off", &Mix::off));
    }
  };

  static constexpr std::string_view mixQuestion = "Which sound is the church's mix?";
  static constexpr std::string_view echo = "This may cause an echo";
  static constexpr std::string_view noSound =
      "This switcher sends no sound over USB. Add your sound desk.";

  SourceRegistry() = default;

  // The sources in the order they were added.
  const std::vector<Entry>& entries() const { return entries_; }
  std::optional<Entry> entry(const StreamBase::SourceID& id) const;
  // The configuration of the key's revision; none when the source or that revision is gone.
  std::optional<InputConfig> config(const StreamBase::InputKey& key) const;

  // Appends a source at revision 0 with a new id. `pairedWith` names the switcher whose own
  // sound this sound device is; `soundOn` the sources whose sound is on now. Refused when the
  // id is already in the list or the device is already used by another source.
  tl::expected<Added, InputRefusal> add(InputConfig config, std::string name,
                                        StreamBase::SourceID id, InputRole role,
                                        std::optional<StreamBase::SourceID> pairedWith,
                                        std::optional<DeviceIdentity> identity,
                                        const Sources& soundOn);
  // The chosen source stays on; every other sound device whose sound is on goes off.
  Mix chooseMix(const StreamBase::SourceID& chosen, const Sources& soundOn) const;

  void setRole(const StreamBase::SourceID& id, InputRole role);
  void remember(const StreamBase::SourceID& id, DeviceIdentity identity);
  void rename(const StreamBase::SourceID& id, std::string name);

  // One saved record per source.
  std::unordered_map<StreamBase::SourceID, Saved> identities() const;
  // Applies the saved records to the sources they name; a paired sound is kept only when it
  // names a source that is a sound device.
  void restore(const std::unordered_map<StreamBase::SourceID, Saved>& saved);

  // Gives the source the new configuration under a new revision and answers its key; the same
  // configuration answers the current key. `onAir` are the keys on air now.
  tl::expected<StreamBase::InputKey, InputRefusal> change(const StreamBase::SourceID& id,
                                                          InputConfig config, const Keys& onAir);
  // Gives the kept revisions that show the current configuration the new one, under the same
  // revision. Nothing happens when the device is used by another source.
  void follow(const StreamBase::SourceID& id, InputConfig config);
  // Removes the source and its paired sound; answers the ids meant, the given one first.
  std::vector<StreamBase::SourceID> remove(const StreamBase::SourceID& id);
  // Drops every older revision whose key is not kept; current revisions always stay.
  void release(const Keys& keeping);

  bool operator==(const SourceRegistry&) const = default;
  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("entries", &SourceRegistry::entries_));
  }

 private:
  Entry* find(const StreamBase::SourceID& id);
  const Entry* find(const StreamBase::SourceID& id) const;
  // Another source that uses the configuration's device, passing over `except`.
  std::optional<InputRefusal> conflict(const InputConfig& config,
                                       const StreamBase::SourceID* except) const;
  // Whether the source with that id is a sound device now.
  bool isSoundDevice(const StreamBase::SourceID& id) const;

  std::vector<Entry> entries_;
};

}  // namespace InputKit
