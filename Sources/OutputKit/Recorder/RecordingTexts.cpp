// The short texts that tell the operator how much recording time is left or was recorded.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Stream/OutputSize.h"

namespace OutputKit {

namespace {

// The whole seconds of a time: negative times and NaN are 0, the fraction is dropped, and
// times too long for whole seconds read as the longest there is.
std::int64_t wholeSeconds(double seconds) {
  if (!(seconds > 0)) return 0;
  constexpr double longest = 9.0e18;
  return static_cast<std::int64_t>(std::min(seconds, longest));
}

std::string counted(std::int64_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

std::string RecordingPlan::room(double seconds) {
  const std::int64_t minutes = wholeSeconds(seconds) / 60;
  if (minutes < 60) return "Room for " + counted(minutes, "minute");
  std::string text = "Room for " + counted(minutes / 60, "hour");
  if (minutes % 60 != 0) text += " " + counted(minutes % 60, "minute");
  return text;
}

std::string RecordingPlan::room(double seconds, const StreamBase::CanvasSize& at) {
  const std::optional<OutputSize> size = OutputSize::fromCanvas(at);
  if (size == OutputSize::p1440 || size == OutputSize::p2160) {
    return room(seconds) + " at " + std::string(size->name());
  }
  return room(seconds);
}

std::string RecordingPlan::clock(double seconds) {
  const std::int64_t whole = wholeSeconds(seconds);
  char text[64];
  if (whole < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  }
  return text;
}

}  // namespace OutputKit
