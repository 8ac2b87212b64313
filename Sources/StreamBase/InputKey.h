#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Base/Hash.h"
#include "StreamBase/SourceID.h"

namespace StreamBase {

// One incarnation of a source: the program state raises a source's revision whenever the
// source changes, so everything keyed by a running input uses the key, never the id alone.
struct InputKey {
  SourceID id;
  std::int64_t revision;

  // The revision is 0 or more (the program stops otherwise).
  InputKey(SourceID id, std::int64_t revision);

  bool operator==(const InputKey&) const = default;

  Json encode() const;
  static InputKey decode(const Decoder& decoder);
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::InputKey> {
  std::size_t operator()(const StreamBase::InputKey& key) const noexcept {
    return Platform::hashFields(key.id, key.revision);
  }
};
