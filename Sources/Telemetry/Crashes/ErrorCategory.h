#pragma once

#include <string_view>

#include "StreamBase/Coding/CaseTexts.h"

namespace Telemetry {

// What kind of failure ended the app, as its termination text tells.
enum class ErrorCategory { signal, badAccess, abort, hang, memory, uncaughtException, other };

// The category a termination or exception text names: the first of a fixed list of fragments
// found in the lower-cased text decides; `other` when none is found.
ErrorCategory errorCategoryOf(std::string_view text);

}  // namespace Telemetry

template <>
inline constexpr auto StreamBase::caseTexts<Telemetry::ErrorCategory> =
    StreamBase::makeCaseTexts<Telemetry::ErrorCategory>(
        "ErrorCategory", {{Telemetry::ErrorCategory::signal, "signal"},
                          {Telemetry::ErrorCategory::badAccess, "bad_access"},
                          {Telemetry::ErrorCategory::abort, "abort"},
                          {Telemetry::ErrorCategory::hang, "hang"},
                          {Telemetry::ErrorCategory::memory, "memory"},
                          {Telemetry::ErrorCategory::uncaughtException, "uncaught_exception"},
                          {Telemetry::ErrorCategory::other, "other"}});
