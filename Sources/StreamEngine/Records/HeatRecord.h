#pragma once

#include <string>

#include "Platform/Power/ThermalState.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// A change of the computer's thermal state: "nominal", "fair", "serious", "critical", or
// "unknown" for a state beyond those.
struct HeatRecord {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::heat;

  std::string heat;

  static HeatRecord of(Platform::ThermalState state);

  bool operator==(const HeatRecord&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("heat", &HeatRecord::heat));
  }
};

}  // namespace StreamEngine
