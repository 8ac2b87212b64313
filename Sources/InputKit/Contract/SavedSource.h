#pragma once

#include <functional>
#include <optional>

#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/InputRole.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// What the studio stores for a source beside its configuration: its role, the sound paired with
// a switcher and the USB identity of its device. In JSON {"role", "pairedSound", "identity"}:
// "role" is required and holds "camera" or "switcher"; the others are left out when absent.
struct SavedSource {
  InputRole role;
  std::optional<StreamBase::SourceID> pairedSound;
  std::optional<DeviceIdentity> identity;

  bool operator==(const SavedSource&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("role", &SavedSource::role),
                                field("pairedSound", &SavedSource::pairedSound),
                                field("identity", &SavedSource::identity));
  }
};

}  // namespace InputKit
