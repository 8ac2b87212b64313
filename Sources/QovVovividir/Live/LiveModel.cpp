/*
 * Turns screens into titles and back, and seconds into a clock text, from the arguments alone.
 */
#include "QovVovividir/Live/LiveModel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace QovVovividir {

std::string_view LiveModel::title(Screen screen) {
  switch (screen) {
    case Screen::prepare: return "Prepare";
    case Screen::live: return "Live";
    case Screen::after: return "After";
  }
  return "Live";
}

// Compares with what title() gives, so the two stay each other's inverse. The match is exact:
// "live" finds nothing.
std::optional<LiveModel::Screen> LiveModel::screenNamed(std::string_view title) {
  for (const Screen each : {Screen::prepare, Screen::live, Screen::after}) {
    if (LiveModel::title(each) == title) return each;
  }
  return std::nullopt;
}

std::string LiveModel::clock(double seconds) {
  // A time that is no number, or beyond any run, reads as nothing elapsed rather than overflow.
  constexpr double largest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  // The fraction is cut, not rounded: 3725.9 becomes 3725 and reads 01:02:05. Hours do not wrap at
  // a day: 360000 reads 100:00:00.
  const std::int64_t whole =
      std::isfinite(seconds) && seconds > 0 && seconds < largest ? static_cast<std::int64_t>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole % 3600 / 60), static_cast<long long>(whole % 60));
  return text;
}

}  // namespace QovVovividir
