#include "QovVovividir/Live/Window/LiveModel.h"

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

std::optional<LiveModel::Screen> LiveModel::screenNamed(std::string_view title) {
  for (const Screen each : {Screen::prepare, Screen::live, Screen::after}) {
    if (LiveModel::title(each) == title) return each;
  }
  return std::nullopt;
}

std::string LiveModel::clock(double seconds) {
  // No number, below zero or endless reads as nothing elapsed; a time past what 64 bits count
  // reads as the most they count rather than overflowing.
  constexpr double beyond = 9223372036854775808.0;  // 2^63
  std::int64_t whole = 0;
  if (std::isfinite(seconds) && seconds > 0) {
    whole = seconds >= beyond ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(seconds);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole % 3600 / 60), static_cast<long long>(whole % 60));
  return text;
}

}  // namespace QovVovividir
