#pragma once

#include <string>

#include "Platform/Time/Date.h"

namespace Platform {

// One diagnostic report about an earlier run of the app: its JSON (an object whose
// "crashDiagnostics" list holds one entry per crash, each with its "diagnosticMetaData" and
// the crashed thread's "callStackTree") and the end of the time it covers.
struct DiagnosticPayload {
  std::string json;
  Date timeStampEnd;

  bool operator==(const DiagnosticPayload&) const = default;
};

}  // namespace Platform
