/*
 * Measures how far two stretches of a recording overlap, and turns a status into its text and
 * back.
 */
#include "Pellora/SentSermon.h"

#include <algorithm>

namespace Pellora {

bool SentSermon::covers(double lower, double upper) const {
  if (!start || !end || !(*start < *end)) return true;
  // Negative when the stretches lie apart. Sent 0 to 100 against 60 to 120 shares 40; half the
  // shorter is 30, so it covers.
  const double overlap = std::min(upper, *end) - std::max(lower, *start);
  const double shorter = std::min(upper - lower, *end - *start);
  return shorter / 2 < overlap;
}

std::string_view SentSermon::text(Status status) {
  switch (status) {
    case Status::processing:
      return "processing";
    case Status::ready:
      return "ready";
    case Status::failed:
      return "failed";
  }
  return "processing";
}

std::optional<SentSermon::Status> SentSermon::statusOf(std::string_view text) {
  for (const auto candidate : {Status::processing, Status::ready, Status::failed}) {
    if (SentSermon::text(candidate) == text) return candidate;
  }
  return std::nullopt;
}

}  // namespace Pellora
