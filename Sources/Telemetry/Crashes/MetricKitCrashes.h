#pragma once

#include <string_view>
#include <vector>

#include "Telemetry/Crashes/TelemetryException.h"

namespace Telemetry::MetricKitCrashes {

// One fatal exception per crash diagnostic of a diagnostic payload's JSON (the crash
// recorder's "crashDiagnostics", each with its "diagnosticMetaData" and "callStackTree"), in
// their order. Bytes that are not such a payload give none; a diagnostic with missing or
// malformed members still gives one, with the fallbacks of `TelemetryException`. Any thread.
std::vector<TelemetryException> exceptions(std::string_view payload);

}  // namespace Telemetry::MetricKitCrashes
