/*
 * Keeps the sources in one vector, searched front to back by id. `add` and `change` finish their
 * checks before they touch an entry, so a refusal leaves the list unchanged. `change` puts a new
 * configuration beside one that may still be shown, `release` later drops older revisions, and
 * `follow` rewrites kept configurations without a new revision. `restore` looks up paired sounds
 * in the list itself, so the sources have to be added before it runs. Nothing here takes a lock.
 */
#include "InputKit/Contract/SourceRegistry.h"

#include <algorithm>
#include <utility>

namespace InputKit {

using StreamBase::InputKey;
using StreamBase::SourceID;

namespace {

constexpr std::string_view alreadyListed = "This input is already in the list.";
constexpr std::string_view notListed = "This input is not in the list any more.";

tl::unexpected<InputRefusal> refused(std::string sentence) {
  return tl::unexpected<InputRefusal>(InputRefusal{std::move(sentence)});
}

// The first entry with the id, or null.
template <class Entries>
auto* firstWith(Entries& entries, const SourceID& id) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&id](const SourceEntry& entry) { return entry.id == id; });
  // The pointer leads into the vector, so it is good only until an entry is added or erased.
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

SourceRegistry::Entry* SourceRegistry::find(const SourceID& id) { return firstWith(entries_, id); }

const SourceRegistry::Entry* SourceRegistry::find(const SourceID& id) const {
  return firstWith(entries_, id);
}

std::optional<SourceRegistry::Entry> SourceRegistry::entry(const SourceID& id) const {
  if (const Entry* found = find(id)) return *found;
  return std::nullopt;
}

std::optional<InputConfig> SourceRegistry::config(const InputKey& key) const {
  const Entry* found = find(key.id);
  if (found == nullptr) return std::nullopt;
  const auto kept = found->configs.find(key.revision);
  if (kept == found->configs.end()) return std::nullopt;
  return kept->second;
}

// Compares with the older kept revisions too, so a device still shown in a fade counts as used
// even after its source has moved on to another.
std::optional<InputRefusal> SourceRegistry::conflict(const InputConfig& config,
                                                     const SourceID* except) const {
  const std::optional<std::string> device = config.deviceID();
  // A configuration without a device id can't clash, so it may be listed more than once.
  if (!device) return std::nullopt;
  for (const Entry& other : entries_) {
    if (except != nullptr && other.id == *except) continue;
    for (const auto& [revision, kept] : other.configs) {
      if (kept.deviceID() == device) {
        return InputRefusal{config.name() + " is already in the list as " + other.name + "."};
      }
    }
  }
  return std::nullopt;
}

bool SourceRegistry::isSoundDevice(const SourceID& id) const {
  const Entry* found = find(id);
  return found != nullptr && found->config().isSoundDevice();
}

tl::expected<SourceRegistry::Added, InputRefusal> SourceRegistry::add(
    InputConfig config, std::string name, SourceID id, InputRole role,
    std::optional<SourceID> pairedWith, std::optional<DeviceIdentity> identity,
    const Sources& soundOn) {
  // A hand-edited or damaged catalogue can name one id twice; a second entry with it would
  // make every lookup by id ambiguous.
  if (find(id) != nullptr) return refused(std::string(alreadyListed));
  if (auto refusal = conflict(config, nullptr)) return tl::unexpected(std::move(*refusal));

  // This runs before the new entry is pushed, so the new sound isn't counted among those already
  // on. `switcherSoundOn` tells whether one of the sounds that are on is paired with a switcher.
  bool soundAlreadyOn = false;
  bool switcherSoundOn = false;
  for (const Entry& other : entries_) {
    if (!soundOn.contains(other.id) || !other.config().isSoundDevice()) continue;
    soundAlreadyOn = true;
    switcherSoundOn = switcherSoundOn || std::any_of(entries_.begin(), entries_.end(),
                                                     [&other](const Entry& switcher) {
                                                       return switcher.pairedSound == other.id;
                                                     });
  }
  const bool clashes = config.isSoundDevice() && soundAlreadyOn;
  const bool isWebPage = config.kind() == InputConfig::Case::webPage;

  // Only a sound device can be a switcher's own sound, and only of a source in the list.
  Entry* switcher = pairedWith ? find(*pairedWith) : nullptr;
  if (!config.isSoundDevice()) switcher = nullptr;

  Entry added{id, std::move(name), role, std::nullopt, std::move(identity), 0, {}};
  added.configs.emplace(0, std::move(config));
  entries_.push_back(std::move(added));
  // A switcher's own sound starts on and must be heard when no other sound is on. With another on,
  // it starts off and the operator is asked which one is the mix.
  if (switcher != nullptr) {
    // The push may have moved the entries.
    switcher = find(*pairedWith);
    switcher->pairedSound = id;
    return Added{InputKey(id, 0), clashes,
                 clashes ? std::optional<std::string>(mixQuestion) : std::nullopt, !clashes};
  }
  std::optional<std::string> note;
  // A second sound desk beside a first unpaired one gets the echo note; beside a switcher's paired
  // sound it gets the mix question. A web page starts off even without a clash, and then carries
  // no note.
  if (clashes) note = std::string(switcherSoundOn ? mixQuestion : echo);
  return Added{InputKey(id, 0), isWebPage || clashes, std::move(note), false};
}

// Works out the choice without applying it; the caller has to switch off the sources in `off`. The
// chosen id isn't checked against the list.
SourceRegistry::Mix SourceRegistry::chooseMix(const SourceID& chosen,
                                              const Sources& soundOn) const {
  Mix mix{chosen, {}};
  for (const Entry& other : entries_) {
    if (other.id != chosen && soundOn.contains(other.id) && other.config().isSoundDevice()) {
      mix.off.insert(other.id);
    }
  }
  return mix;
}

void SourceRegistry::setRole(const SourceID& id, InputRole role) {
  if (Entry* found = find(id)) found->role = role;
}

void SourceRegistry::remember(const SourceID& id, DeviceIdentity identity) {
  if (Entry* found = find(id)) found->identity = std::move(identity);
}

void SourceRegistry::rename(const SourceID& id, std::string name) {
  if (Entry* found = find(id)) found->name = std::move(name);
}

std::unordered_map<SourceID, SourceRegistry::Saved> SourceRegistry::identities() const {
  std::unordered_map<SourceID, Saved> saved;
  for (const Entry& entry : entries_) {
    saved.try_emplace(entry.id, Saved{entry.role, entry.pairedSound, entry.identity});
  }
  return saved;
}

// Sources without a record keep what they have. For the others the record wins completely, so a
// record without an identity or pairing clears the one in the entry.
void SourceRegistry::restore(const std::unordered_map<SourceID, Saved>& saved) {
  for (Entry& entry : entries_) {
    const auto record = saved.find(entry.id);
    if (record == saved.end()) continue;
    entry.role = record->second.role;
    entry.identity = record->second.identity;
    const auto& paired = record->second.pairedSound;
    entry.pairedSound = paired && isSoundDevice(*paired) ? paired : std::nullopt;
  }
}

tl::expected<InputKey, InputRefusal> SourceRegistry::change(const SourceID& id, InputConfig config,
                                                            const Keys& onAir) {
  Entry* found = find(id);
  if (found == nullptr) return refused(std::string(notListed));
  // Tested before the device check and the fade check, so repeating the current configuration
  // succeeds even in the middle of a fade.
  if (config == found->config()) return found->key();
  if (auto refusal = conflict(config, &id)) return tl::unexpected(std::move(*refusal));

  // Room is made so that at most two revisions remain. With 3 and 4 kept and 4 current: if 4 is on
  // air, 3 goes and the result is 4 and 5; if 4 is not on air, 4 goes and the result is 3 and 5;
  // if both are on air, the change is refused.
  if (found->configs.size() == 2) {
    const std::int64_t older = found->configs.begin()->first;
    const bool currentOnAir = onAir.contains(found->key());
    if (currentOnAir && onAir.contains(InputKey(id, older))) {
      return refused(found->name +
                     " is fading between two versions. Change it once the fade has finished.");
    }
    // Keep the revision that may be on air: the current one when it is, else the older one.
    found->configs.erase(currentOnAir ? older : found->revision);
  }
  // Counts up from the current revision even if that one was just erased, so its number isn't used
  // again for a different configuration. Until the emplace below, `config()` would find nothing at
  // the new revision and throw.
  found->revision += 1;
  found->configs.emplace(found->revision, std::move(config));
  return found->key();
}

void SourceRegistry::follow(const SourceID& id, InputConfig config) {
  Entry* found = find(id);
  if (found == nullptr || conflict(config, &id)) return;
  // A copy, because the loop overwrites the very element `config()` refers to. An older revision
  // with a different configuration is left alone.
  const InputConfig current = found->config();
  for (auto& [revision, kept] : found->configs) {
    if (kept == current) kept = config;
  }
}

std::vector<SourceID> SourceRegistry::remove(const SourceID& id) {
  // The given id is answered even when the list doesn't hold it. The paired id is copied here
  // because the erase below destroys the entry it comes from.
  std::vector<SourceID> removed{id};
  if (const Entry* found = find(id); found != nullptr && found->pairedSound) {
    removed.push_back(*found->pairedSound);
  }
  std::erase_if(entries_, [&removed](const Entry& entry) {
    return std::find(removed.begin(), removed.end(), entry.id) != removed.end();
  });
  // When the removed source was itself a switcher's sound, that switcher stays but must not go on
  // naming a source that is gone.
  for (Entry& entry : entries_) {
    if (entry.pairedSound == id) entry.pairedSound.reset();
  }
  return removed;
}

void SourceRegistry::release(const Keys& keeping) {
  for (Entry& entry : entries_) {
    // The current revision stays even when `keeping` lacks it, since `config()` relies on finding
    // it.
    std::erase_if(entry.configs, [&entry, &keeping](const auto& kept) {
      return kept.first != entry.revision && !keeping.contains(InputKey(entry.id, kept.first));
    });
  }
}

}  // namespace InputKit
