#pragma once

#include <cstdint>
#include <functional>

#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// One incarnation of a source: the program state raises a source's revision whenever the
// source changes, so everything keyed by a running input uses the key, never the id alone.
struct InputKey {
  SourceID id;
  std::int64_t revision;

  // The revision is 0 or more (the program stops otherwise).
  InputKey(SourceID id, std::int64_t revision);

  bool operator==(const InputKey&) const = default;
  static constexpr auto description() {
    return describe(field("id", &InputKey::id), field("revision", &InputKey::revision));
  }

  static InputKey decode(const Decoder& decoder);
};

}  // namespace StreamBase
