/*
 * Turns a crash payload's JSON into exception reports. `exceptions` parses the bytes once and
 * walks the list of diagnostics, and `exception` picks the numbers, the reason and the frames out
 * of each one. The lookups they share answer null or no value for a member that is missing or of
 * the wrong type, so a malformed member inside a diagnostic costs only its own part of the report.
 * `member` hands out pointers into the parsed document, which therefore has to outlive them.
 */
#include "Telemetry/Crashes/MetricKitCrashes.h"

#include <cstdint>
#include <optional>
#include <string>

#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/DecodingError.h"
#include "StreamBase/Coding/Json.h"

namespace Telemetry::MetricKitCrashes {

namespace {

using StreamBase::Json;

const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// An empty list passes, so callers that take the first element test for emptiness as well. A
// single element that is no object rejects the whole list.
bool isListOfObjects(const Json* value) {
  if (value == nullptr || !value->is_array()) return false;
  for (const Json& element : *value) {
    if (!element.is_object()) return false;
  }
  return true;
}

std::optional<std::string> stringUnder(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// A whole number that fits a signed 64-bit integer; fractions, exponents and larger numbers
// are none.
std::optional<std::int64_t> integerUnder(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr) return std::nullopt;
  // Unsigned is tested first because `is_number_integer` is true for unsigned numbers too:
  // 9223372036854775808, one above INT64_MAX, has to end here as none.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

// The offset in lower-case hexadecimal without leading zeros, a minus sign before a negative
// one; 0 when it is missing or no whole number. Offsets run up to 2^64 − 1.
std::string offsetText(const Json& frame) {
  static constexpr char digits[] = "0123456789abcdef";
  const Json* value = member(frame, "offsetIntoBinaryTextSegment");
  std::uint64_t magnitude = 0;
  bool negative = false;
  if (value != nullptr && value->is_number_unsigned()) {
    magnitude = value->get<std::uint64_t>();
  } else if (value != nullptr && value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    negative = number < 0;
    // Negating in unsigned arithmetic avoids signed overflow: −16 gives 16, and INT64_MIN gives
    // 2^63.
    magnitude =
        negative ? ~static_cast<std::uint64_t>(number) + 1 : static_cast<std::uint64_t>(number);
  }
  std::string text;
  // Each round puts the lowest four bits in front as a digit, so 4660 grows as "4", "34", "234",
  // "1234". Testing at the end still gives zero its one digit.
  do {
    text.insert(text.begin(), digits[magnitude & 0x0f]);
    magnitude >>= 4;
  } while (magnitude != 0);
  return negative ? "-" + text : text;
}

// The crashed thread's frames, from the first root frame down each first sub-frame.
std::vector<std::string> frames(const Json* tree) {
  if (tree == nullptr || !tree->is_object()) return {};
  const Json* stacks = member(*tree, "callStacks");
  if (!isListOfObjects(stacks) || stacks->empty()) return {};
  const Json* chosen = &stacks->front();
  // The first stack marked as attributed wins; without one, the first stack of the list stays
  // chosen.
  for (const Json& stack : *stacks) {
    const Json* attributed = member(stack, "threadAttributed");
    if (attributed != nullptr && attributed->is_boolean() && attributed->get<bool>()) {
      chosen = &stack;
      break;
    }
  }
  const Json* roots = member(*chosen, "callStackRootFrames");
  if (!isListOfObjects(roots) || roots->empty()) return {};
  std::vector<std::string> collected;
  const Json* frame = &roots->front();
  // The limit also bounds the walk through a deeply nested tree. A frame without a name becomes
  // "?+0x…", which the `TelemetryException` constructor reduces to "?".
  while (collected.size() < TelemetryException::maxFrames) {
    collected.push_back(stringUnder(*frame, "binaryName").value_or("?") + "+0x" +
                        offsetText(*frame));
    const Json* below = member(*frame, "subFrames");
    if (!isListOfObjects(below) || below->empty()) break;
    frame = &below->front();
  }
  return collected;
}

TelemetryException exception(const Json& diagnostic) {
  // Static, so that `meta` can refer to it without a copy or a dangling temporary.
  static const Json none = Json::object();
  const Json* metaMember = member(diagnostic, "diagnosticMetaData");
  const Json& meta = metaMember != nullptr && metaMember->is_object() ? *metaMember : none;
  std::string reason;
  const Json* exceptionReason = member(meta, "exceptionReason");
  // A composed message wins even when it is empty. The chosen text serves only to find the
  // category and is not stored.
  if (const auto composed = exceptionReason != nullptr
                                ? stringUnder(*exceptionReason, "composedMessage")
                                : std::nullopt) {
    reason = *composed;
  } else if (const auto termination = stringUnder(meta, "terminationReason")) {
    reason = *termination;
  }
  return TelemetryException(integerUnder(meta, "exceptionType"), integerUnder(meta, "signal"),
                            errorCategoryOf(reason), true,
                            frames(member(diagnostic, "callStackTree")));
}

}  // namespace

std::vector<TelemetryException> exceptions(std::string_view payload) {
  Json document;
  try {
    document = StreamBase::parseJson(payload);
  } catch (const StreamBase::DecodingError&) {
    return {};
  }
  const Json* diagnostics = member(document, "crashDiagnostics");
  if (!isListOfObjects(diagnostics)) return {};
  std::vector<TelemetryException> found;
  for (const Json& diagnostic : *diagnostics) found.push_back(exception(diagnostic));
  return found;
}

}  // namespace Telemetry::MetricKitCrashes
