#include "Pellora/TrimRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pellora {

namespace {

// Far beyond any recording, and small enough that whole seconds stay exact in a double.
constexpr double largestClockSeconds = 1e12 - 1;

}  // namespace

TrimRange::TrimRange(double duration) : duration_(duration >= 0 ? duration : 0), end_(duration_) {}

void TrimRange::setStart(double seconds) {
  const double earliest = seconds >= 0 ? seconds : 0;
  const double latest = end_ - std::min(duration_, minimumSeconds);
  start_ = std::min(earliest, latest);
}

void TrimRange::setEnd(double seconds) {
  // A value that is not a number counts as the recording's end.
  const double latest = seconds < duration_ ? seconds : duration_;
  const double earliest = start_ + std::min(duration_, minimumSeconds);
  end_ = latest <= earliest ? earliest : latest;
}

std::optional<std::string> TrimRange::problem() const {
  if (duration_ <= 0) return "This recording has no length.";
  if (length() > maximumSeconds) {
    return "Pellora takes up to 4 hours. Move the start or end closer.";
  }
  return std::nullopt;
}

std::string TrimRange::clock(double seconds) {
  const double clamped = seconds >= 0 ? std::min(seconds, largestClockSeconds) : 0;
  const auto whole = static_cast<long long>(std::round(clamped));
  char text[32];
  if (whole < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  }
  return text;
}

}  // namespace Pellora
