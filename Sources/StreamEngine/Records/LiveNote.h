#pragma once

#include <string>

#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// What Live shows: the type word of its scene ("Sermon", not the scene's name), or the empty
// text when Live shows no scene of the setup.
struct LiveNote {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::note;

  std::string onLive;

  bool operator==(const LiveNote&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("onLive", &LiveNote::onLive));
  }
};

}  // namespace StreamEngine
