#pragma once

#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// What a switcher input delivers as a run opens: its name, the words for the capture format
// chosen for it, and the picture rate the renderer measures from its arrivals (frames a
// second), each of the last two absent when not known.
struct SwitcherNote {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::engine;

  std::string switcher;
  std::optional<std::string> format = std::nullopt;
  std::optional<double> measuredRate = std::nullopt;

  bool operator==(const SwitcherNote&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("switcher", &SwitcherNote::switcher),
                                field("format", &SwitcherNote::format),
                                field("measuredRate", &SwitcherNote::measuredRate));
  }
};

}  // namespace StreamEngine
