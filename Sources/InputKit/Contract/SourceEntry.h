#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRole.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// One source of the registry. `configs` always holds the current revision as its largest key,
// and at most one older revision the engine may still show.
struct SourceEntry {
  StreamBase::SourceID id;                          // never changes
  std::string name;                                 // the operator's name for it
  InputRole role;                                   // camera or switcher
  std::optional<StreamBase::SourceID> pairedSound;  // on a switcher: the source of its own sound
  std::optional<DeviceIdentity> identity;           // the USB identity of its device
  std::int64_t revision = 0;                        // the current revision
  std::map<std::int64_t, InputConfig> configs;      // the configurations still kept, by revision

  // The configuration of the current revision.
  const InputConfig& config() const { return configs.at(revision); }
  // The key of the current revision.
  StreamBase::InputKey key() const { return {id, revision}; }

  bool operator==(const SourceEntry&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &SourceEntry::id), field("name", &SourceEntry::name),
        field("role", &SourceEntry::role), field("pairedSound", &SourceEntry::pairedSound),
        field("identity", &SourceEntry::identity), field("revision", &SourceEntry::revision),
        field("configs", &SourceEntry::configs));
  }
};

}  // namespace InputKit
