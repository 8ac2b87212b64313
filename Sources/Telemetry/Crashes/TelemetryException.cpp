/*
 * Builds an exception report from raw crash numbers and frame texts, then lays it out as the
 * properties of an event. The constructor is the filter: it composes the type, cuts the list of
 * frames and replaces each text that `isCleanFrame` turns down. `properties` does not check again,
 * so frames written straight into the public field go out as they are.
 */
#include "Telemetry/Crashes/TelemetryException.h"

#include <algorithm>

namespace Telemetry {

namespace {

bool isNameCharacter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9') || character == '_' || character == '.' ||
         character == '-';
}

bool isLowerHexDigit(char character) {
  return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
}

}  // namespace

// A plain prefix test, so "tessary-pdf+0x10" counts as well, while the placeholder "?" does not.
bool TelemetryException::isAppFrame(std::string_view frame) {
  return frame.starts_with(appModule) || frame.starts_with(appProgram);
}

bool TelemetryException::isCleanFrame(std::string_view frame) {
  // "tessary+0x1a2b" splits at index 7 into the name "tessary" and the digits "1a2b". A second
  // "+0x" would land among the digits and fail there, as "+" is no hexadecimal digit.
  const std::size_t separator = frame.find("+0x");
  if (separator == std::string_view::npos) return false;
  const std::string_view name = frame.substr(0, separator);
  const std::string_view digits = frame.substr(separator + 3);
  // The tests for emptiness are needed because `all_of` is true for an empty range.
  return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, isNameCharacter) &&
         !digits.empty() && digits.size() <= 16 && std::ranges::all_of(digits, isLowerHexDigit);
}

TelemetryException::TelemetryException(std::optional<std::int64_t> exceptionType,
                                       std::optional<std::int64_t> signal,
                                       ErrorCategory givenCategory, bool isFatal,
                                       const std::vector<std::string>& givenFrames)
    : category(givenCategory), fatal(isFatal) {
  if (exceptionType) type = "EXC_" + std::to_string(*exceptionType);
  // The slash appears only after an exception type: 1 and 11 give "EXC_1/SIG11", a lone signal 6
  // gives "SIG6".
  if (signal) type += (type.empty() ? "SIG" : "/SIG") + std::to_string(*signal);
  if (type.empty()) type = "Crash";
  const std::size_t kept = std::min(givenFrames.size(), maxFrames);
  for (std::size_t index = 0; index < kept; ++index) {
    // A rejected frame leaves "?" rather than a gap, so the others keep their depth in the stack.
    frames.push_back(isCleanFrame(givenFrames[index]) ? givenFrames[index] : "?");
  }
}

// g++ 12 sees uninitialised reads in the destruction of the property values' variants here,
// depending on what it inlines; there are none (the values are built whole, then moved).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TelemetryProperties TelemetryException::properties() const {
  TelemetryValue::List frameObjects;
  for (const std::string& frame : frames) {
    frameObjects.push_back(TelemetryValue::object({
        {"platform", TelemetryValue::text("custom")},
        {"lang", TelemetryValue::text("cpp")},
        {"function", TelemetryValue::text(frame)},
        {"in_app", TelemetryValue::flag(isAppFrame(frame))},
    }));
  }
  // The value is the category's fixed text, not the crash's own message. A report without frames
  // still carries a stack trace, with an empty list.
  const TelemetryValue exception = TelemetryValue::object({
      {"type", TelemetryValue::text(type)},
      {"value",
       TelemetryValue::text(std::string(StreamBase::caseTexts<ErrorCategory>.text(category)))},
      {"mechanism", TelemetryValue::object({{"handled", TelemetryValue::flag(!fatal)},
                                            {"synthetic", TelemetryValue::flag(false)}})},
      {"stacktrace", TelemetryValue::object({{"type", TelemetryValue::text("raw")},
                                             {"frames", TelemetryValue::list(frameObjects)}})},
  });
  return {
      {"$exception_list", TelemetryValue::list({exception})},
      {"$exception_level", TelemetryValue::text(fatal ? "fatal" : "error")},
  };
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace Telemetry
