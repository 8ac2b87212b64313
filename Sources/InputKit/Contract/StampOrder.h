#pragma once

#include <optional>

#include "Platform/Time/MediaTime.h"

namespace InputKit {

// Keeps the times an input delivers strictly rising, even when two pictures arrive with the
// same or a backward time. Kept with the input's other delivery state and touched only where
// that state is, so that times keep rising across stops and starts.
struct StampOrder {
  // The last time handed out; none at first.
  std::optional<Platform::MediaTime> last;

  // The time itself when it is later than the last one; otherwise the last one plus exactly one
  // microsecond. An invalid time counts as not later. The result becomes the last one, except for
  // an invalid time before any other, which is handed back unrecorded.
  Platform::MediaTime stamp(const Platform::MediaTime& time);

  // The last time plus one microsecond, exactly (at a finer timescale where the last one's
  // cannot hold a microsecond); the last one must be there.
  static Platform::MediaTime oneMicrosecondAfter(const Platform::MediaTime& time);

  bool operator==(const StampOrder&) const = default;
};

}  // namespace InputKit
