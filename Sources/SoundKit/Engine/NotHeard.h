#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("source", &NotHeard::source),
                                field("reason", &NotHeard::reason));
  }
};

}  // namespace SoundKit
