#include <cstdint>

#include "Pellora/ClipAnswers.h"
#include "Pellora/InternetTime.h"

namespace Pellora {

namespace {

// Reads exactly `width` decimal digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t width) {
  const int value = decimalDigits(text, at, width);
  if (value < 0) return std::nullopt;
  at += width;
  return value;
}

bool take(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<Platform::Date> ClipAnswers::date(std::string_view text) {
  std::size_t at = 0;
  const auto year = digits(text, at, 4);
  if (!year || !take(text, at, '-')) return std::nullopt;
  const auto month = digits(text, at, 2);
  if (!month || !take(text, at, '-')) return std::nullopt;
  const auto day = digits(text, at, 2);
  const auto days = day ? unixDay(*year, *month, *day) : std::nullopt;
  if (!days) return std::nullopt;
  double seconds = static_cast<double>(*days) * 86400;
  if (at == text.size()) return Platform::Date::fromUnixSeconds(seconds);

  if (!take(text, at, 'T')) return std::nullopt;
  const auto hour = digits(text, at, 2);
  if (!hour || *hour > 23 || !take(text, at, ':')) return std::nullopt;
  const auto minute = digits(text, at, 2);
  if (!minute || *minute > 59 || !take(text, at, ':')) return std::nullopt;
  const auto second = digits(text, at, 2);
  if (!second || *second > 59) return std::nullopt;
  seconds += *hour * 3600 + *minute * 60 + *second;
  if (take(text, at, '.')) {
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (scale == 1'000'000'000) return std::nullopt;  // more than nine digits
      fraction = fraction * 10 + (text[at] - '0');
      scale *= 10;
      ++at;
    }
    if (scale == 1) return std::nullopt;
    seconds += static_cast<double>(fraction) / static_cast<double>(scale);
  }
  if (!take(text, at, 'Z') || at != text.size()) return std::nullopt;
  return Platform::Date::fromUnixSeconds(seconds);
}

}  // namespace Pellora
