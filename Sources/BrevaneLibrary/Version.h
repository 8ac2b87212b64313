#pragma once

#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace BrevaneLibrary {

// The head of a listing answer or of a cached listing file: the listing's version and, in an
// answer to a request that named the version the computer holds, whether it is unchanged.
struct Version {
  std::string version;
  std::optional<bool> unchanged;

  bool operator==(const Version&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("version", &Version::version),
                                field("unchanged", &Version::unchanged));
  }
};

}  // namespace BrevaneLibrary
