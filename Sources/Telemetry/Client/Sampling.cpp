/*
 * Decides from the session id alone, so one session gets the same answer each time for a given
 * rate.
 */
#include "Telemetry/Client/Sampling.h"

#include <cstdint>

namespace Telemetry::Sampling {

bool isSampled(const Uuid& session, double rate) {
  const std::uint32_t tail = (std::uint32_t{session[12]} << 24) |
                             (std::uint32_t{session[13]} << 16) |
                             (std::uint32_t{session[14]} << 8) | std::uint32_t{session[15]};
  // A tail of 0x40000000 gives about 0.25.
  return static_cast<double>(tail) / 4294967295.0 < rate;
}

}  // namespace Telemetry::Sampling
