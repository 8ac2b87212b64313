#pragma once

#include <cstdint>
#include <string>

#include "Platform/Time/Date.h"
#include "Telemetry/Values/TelemetryValue.h"

namespace Telemetry {

// One event waiting to be sent.
struct Queued {
  std::string event;       // a usage event's name, "$exception" or "$identify"
  std::string distinctID;  // the user's id, or the anonymous id when nobody was identified
  TelemetryProperties properties;
  Platform::Date timestamp;  // when it was recorded
  bool identified = false;   // a user was identified when it was recorded
  std::uint64_t id = 0;      // given on entering the queue

  bool operator==(const Queued&) const = default;
};

}  // namespace Telemetry
