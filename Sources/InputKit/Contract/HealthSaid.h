#pragma once

#include <optional>

#include "StreamBase/InputHealth.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// The health an input last passed to its sink, so that each change reaches the sink once.
struct HealthSaid {
  std::optional<StreamBase::InputHealth> last;

  // Passes the health to the sink when it differs from the last one said, and remembers it.
  // Without a sink nothing is passed and nothing remembered.
  void tell(const StreamBase::InputHealth& health, StreamBase::InputSink* sink,
            const StreamBase::InputKey& key);

  // Remembers the health and answers whether it is a change worth passing on; for an input
  // that decides under its lock and calls its sink after letting go of it.
  bool note(const StreamBase::InputHealth& health);

  bool operator==(const HealthSaid&) const = default;
};

}  // namespace InputKit
