/*
 * Cuts a time down to whole seconds and splits them by division and remainder into the parts of a
 * clock.
 */
#include "QovVovividir/Layers/Media/MediaClock.h"

#include <cstdint>
#include <limits>

namespace QovVovividir {

QString clock(double seconds) {
  // 2^63, the first double past the largest int64.
  constexpr double tooLarge = 9223372036854775808.0;
  std::int64_t whole = 0;
  // Casting a double that int64 cannot hold is undefined, so the ceiling is tested first. Not a
  // number fails both tests and stays 0.
  if (seconds >= tooLarge) {
    whole = std::numeric_limits<std::int64_t>::max();
  } else if (seconds > 0) {
    whole = static_cast<std::int64_t>(seconds);
  }
  // 3725 seconds: 3725 / 60 % 60 is 2 minutes, 3725 % 60 is 5 seconds, and 3725 / 3600 is 1 hour.
  const auto minutes = static_cast<int>(whole / 60 % 60);
  const auto rest = static_cast<int>(whole % 60);
  if (whole < 3600) return QString::asprintf("%d:%02d", minutes, rest);
  return QString::asprintf("%lld:%02d:%02d", static_cast<long long>(whole / 3600), minutes, rest);
}

}  // namespace QovVovividir
