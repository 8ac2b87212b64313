/*
 * Turns an upload's state into the numbers and sentences shown. Each function works from its
 * arguments alone, with the present time passed in, and optional results mean there is nothing to
 * say.
 */
#include "QovVovividir/After/Clips/Send/SendingWords.h"

#include <algorithm>
#include <cmath>

#include "QovVovividir/After/Parts/AfterWords.h"

namespace QovVovividir::SendingWords {

namespace {

double share(double value) {
  // Infinity fails the finite test and becomes 1; negative infinity becomes 0, and so does not a
  // number, since its comparison with 0 is false.
  return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : (value > 0 ? 1 : 0);
}

}  // namespace

double fraction(bool stopped, Studio::SermonSender::Phase::Case phase,
                const std::optional<Pellora::PendingUpload>& pending, double progress) {
  if (stopped) return share(pending ? pending->fraction() : progress);
  if (phase == Studio::SermonSender::Phase::Case::preparing) return 0;
  return share(progress);
}

// The share is bounded before the cast, because converting a value that is not finite to int is
// undefined.
int percent(double fraction) { return static_cast<int>(std::trunc(share(fraction) * 100)); }

double sermonSeconds(const std::optional<Pellora::PendingUpload>& pending,
                     const Pellora::TrimRange& range) {
  return pending ? pending->durationSeconds : range.length();
}

double stillSeconds(const Pellora::TrimRange& range) {
  // A range from 600 to 2400 gives 1500; one from 0 to 1 gives 0.5, raised to 1.
  return std::max(range.start() + (range.end() - range.start()) / 2, 1.0);
}

bool isOffline(const std::optional<BrevaneWeb::Problem>& problem) {
  return problem && *problem == BrevaneWeb::Problem::offline;
}

std::optional<std::string> until(const std::optional<Pellora::PendingUpload>& pending,
                                 Platform::Date now) {
  if (!pending || pending->isExpired(now)) return std::nullopt;
  const auto ends = pending->expiresAt();
  if (!ends) return std::nullopt;
  return AfterWords::until(*ends, now);
}

std::string untilClause(const std::optional<std::string>& until) {
  return until ? ", until " + *until : std::string();
}

std::optional<std::string> timeLeft(std::optional<double> seconds) {
  if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
  return "About " + AfterWords::length(std::max(*seconds, 60.0), false) + " left";
}

std::string stopBody(const std::optional<BrevaneWeb::Problem>& problem,
                     const std::optional<std::string>& until) {
  const std::string carryOn =
      "Nothing is lost. Carry on picks up where it stopped" + untilClause(until) + ".";
  // An empty message is treated like none, or the text would begin with a stray space.
  if (!problem || isOffline(problem) || problem->message.empty()) return carryOn;
  return problem->message + " " + carryOn;
}

}  // namespace QovVovividir::SendingWords
