/*
 * Runs the tool found on the path as a child process and turns the JSON it prints into whole bits
 * a second. The completion calls end in `measureNow` on a detached thread, which passes the output
 * to `uploadSpeed`. A missing tool, a failed run and unusable output give the same empty answer,
 * so a caller cannot tell them apart.
 */
#include "OutputKit/Service/UploadCheck.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Process/ProcessRun.h"
#include "Platform/Process/ProgramOnPath.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/DecodingError.h"

namespace OutputKit {

namespace {

// The whole part of a number when it is at least 1 and below 2^63.
std::optional<std::int64_t> positiveWhole(const StreamBase::Json& number) {
  if (number.is_number_integer()) {
    if (number.is_number_unsigned()) {
      const auto value = number.get<std::uint64_t>();
      // Compared before the cast, which would turn a larger value negative: 2^63 − 1 passes, 2^63
      // gives nothing.
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
      }
      return value > 0 ? std::optional<std::int64_t>(static_cast<std::int64_t>(value))
                       : std::nullopt;
    }
    const auto value = number.get<std::int64_t>();
    return value > 0 ? std::optional<std::int64_t>(value) : std::nullopt;
  }
  const auto value = number.get<double>();
  // 2^63 is exactly a double; every finite double below it has a whole part a 64-bit integer
  // holds.
  if (!std::isfinite(value) || value < 1 || value >= 9'223'372'036'854'775'808.0) {
    return std::nullopt;
  }
  // The fraction is cut off, not rounded: 12345678.9 gives 12345678. The range check above has to
  // come first, since casting a double that does not fit is undefined.
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::optional<UploadCheck::Tool> UploadCheck::installedTool() {
  const std::optional<std::filesystem::path> found = Platform::programOnPath(toolName);
  if (!found) return std::nullopt;
  Tool tool;
  tool.path = found->string();
  return tool;
}

void UploadCheck::measure(Completion completion) {
  measure(installedTool(), std::move(completion));
}

void UploadCheck::measure(std::optional<Tool> tool, Completion completion) {
  if (!tool) {
    completion(std::nullopt);
    return;
  }
  // Shared, so that the caller still gets its answer when no thread can be started.
  const auto answer = std::make_shared<Completion>(std::move(completion));
  try {
    // The thread gets a copy of the pointer, so if starting it throws, the catch below still holds
    // the completion and calls it on the caller's thread.
    std::thread([tool = std::move(*tool), answer] {
      Platform::nameCurrentThread("Tessary upload check");
      Platform::applyToCurrentThread(Platform::QualityOfService::utility);
      (*answer)(measureNow(tool));
    }).detach();
  } catch (const std::system_error&) {
    (*answer)(std::nullopt);
  }
}

std::optional<std::int64_t> UploadCheck::measureNow(const Tool& tool) {
  const Platform::Expected<Platform::ProcessRun> run =
      Platform::runProcess({.executable = tool.path,
                            .arguments = tool.arguments,
                            .timeoutSeconds = tool.timeoutSeconds,
                            .outputLimit = outputLimit});
  // Output is looked at only after a successful end, so what a stopped or failing tool had printed
  // by then is never taken for a result.
  if (!run || !run->end.succeeded()) return std::nullopt;
  return uploadSpeed(run->output);
}

std::optional<std::int64_t> UploadCheck::uploadSpeed(std::string_view output) {
  StreamBase::Json document;
  try {
    document = StreamBase::parseJson(output);
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
  if (!document.is_object()) return std::nullopt;
  const auto member = document.find("upload");
  // A number in quotes is a JSON string and gives nothing: {"upload": 5000000.7} yields 5000000,
  // {"upload": "5000000"} yields no speed.
  if (member == document.end() || !member->is_number()) return std::nullopt;
  return positiveWhole(*member);
}

}  // namespace OutputKit
