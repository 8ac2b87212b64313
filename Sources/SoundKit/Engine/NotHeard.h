#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Base/Hash.h"
#include "StreamBase/SourceID.h"

namespace SoundKit {

// A source that must be heard and that viewers cannot hear now.
struct NotHeard {
  enum class Reason {
    missing,  // none of its inputs on air is connected
    silent,   // every one of them has been silent for 10 seconds
  };

  StreamBase::SourceID source;
  Reason reason;

  // What the operator is told, with the source's name.
  std::string sentence(std::string_view name) const;

  bool operator==(const NotHeard&) const = default;
};

}  // namespace SoundKit

template <>
struct std::hash<SoundKit::NotHeard> {
  std::size_t operator()(const SoundKit::NotHeard& notHeard) const noexcept {
    return Platform::hashFields(notHeard.source, notHeard.reason);
  }
};
