#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Telemetry/Crashes/ErrorCategory.h"
#include "Telemetry/Values/TelemetryValue.h"

namespace Telemetry {

// One exception report: a short type, a category and at most 40 frames, each only a binary's
// file name and an offset into it. No message text of the crash leaves the computer.
struct TelemetryException {
  static constexpr std::size_t maxFrames = 40;
  // The names the app's own binaries begin with: the module's, and the program's as it is
  // installed here ("tessary", "tessary-pdf").
  static constexpr std::string_view appModule = "QovVovividir";
  static constexpr std::string_view appProgram = "tessary";

  std::string type;  // "EXC_1/SIG11", "SIG6", "EXC_10" or "Crash"
  ErrorCategory category = ErrorCategory::other;
  bool fatal = true;
  std::vector<std::string> frames;  // "<binary>+0x<hex>", or "?"

  TelemetryException() = default;
  // The type from whichever numbers are known; the first 40 frames, each kept only when it is
  // a binary name of 1 to 64 letters, digits, "_", "." or "-", "+0x" and 1 to 16 lower-case
  // hexadecimal digits, and "?" in its place otherwise.
  TelemetryException(std::optional<std::int64_t> exceptionType, std::optional<std::int64_t> signal,
                     ErrorCategory givenCategory, bool isFatal,
                     const std::vector<std::string>& givenFrames);

  // The properties of its "$exception" event.
  TelemetryProperties properties() const;

  // Whether a frame text has the form above.
  static bool isCleanFrame(std::string_view frame);
  // Whether a frame is in one of the app's own binaries.
  // Whether a frame is in one of the app's own binaries.
  static bool isAppFrame(std::string_view frame);

  bool operator==(const TelemetryException&) const = default;
};

}  // namespace Telemetry
