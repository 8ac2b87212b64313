#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Crash/DiagnosticPayload.h"
#include "Platform/Time/Date.h"

namespace Platform {

// What the crash recorder left of a run that died of a fatal signal.
struct CrashRecord {
  struct Frame {
    std::string binaryName;    // the file name of the binary the address lies in, or "?"
    std::uint64_t offset = 0;  // from the start of that binary's image
    std::uint64_t address = 0;

    bool operator==(const Frame&) const = default;
  };

  std::string appVersion;
  int signal = 0;
  std::int64_t code = 0;
  Date time;
  // The crashed thread's stack, the instruction that failed first, then its callers.
  std::vector<Frame> frames;

  // Reads a record; a record cut short still gives what it holds up to the cut, as long as
  // its signal is there. Anything else gives nothing.
  static std::optional<CrashRecord> parse(std::string_view text);

  // "Namespace SIGNAL, Code 11 Segmentation fault: 11".
  std::string terminationReason() const;
  // The exception kind the signal stands for: 1 bad access, 2 bad instruction, 3 arithmetic,
  // 6 breakpoint, 10 crash (an abort); nothing for other signals.
  std::optional<int> exceptionType() const;

  // The record as a diagnostic payload with one crash diagnostic.
  DiagnosticPayload payload() const;
};

}  // namespace Platform
