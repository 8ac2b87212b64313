// A crash diagnostic payload as any bytes: it gives exceptions or none, and every exception's
// properties make a batch body that encodes, with frames only of the strict form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Telemetry/Client/Telemetry.h"
#include "Telemetry/Crashes/MetricKitCrashes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<Telemetry::Queued> events;
  for (const Telemetry::TelemetryException& exception :
       Telemetry::MetricKitCrashes::exceptions(bytes)) {
    if (exception.frames.size() > Telemetry::TelemetryException::maxFrames) std::abort();
    for (const std::string& frame : exception.frames) {
      if (frame != "?" && !Telemetry::TelemetryException::isCleanFrame(frame)) std::abort();
    }
    Telemetry::Queued event;
    event.event = "$exception";
    event.distinctID = "fuzz";
    event.properties = exception.properties();
    events.push_back(std::move(event));
  }
  if (events.empty()) return 0;
  if (!Telemetry::Telemetry::body(events, "key", {}, 0)) std::abort();
  return 0;
}
