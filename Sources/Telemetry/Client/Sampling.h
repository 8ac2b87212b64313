#pragma once

#include "Telemetry/Client/SessionID.h"

namespace Telemetry::Sampling {

// Whether a run with this session id sends its breadcrumbs as they come: the id's last four
// bytes, read as a big-endian number over the largest 32-bit value, fall below the rate
// (0 … 1). Random last bytes sample that share of the runs.
bool isSampled(const Uuid& session, double rate);

}  // namespace Telemetry::Sampling
