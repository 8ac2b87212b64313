#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Failure.h"

namespace OutputKit {

// What stopped a recording.
enum class RecordingFault { unplugged, stoppedResponding, full, writeError };

// The operator's sentence for a fault after `seconds` of recording: when the recording stopped
// and what is kept. A write error names the failure, or "unknown error" without one.
std::string faultSentence(RecordingFault fault, double seconds,
                          const std::optional<Platform::Failure>& error = std::nullopt);

}  // namespace OutputKit
