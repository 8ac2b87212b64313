/*
 * Reads dotted version text in one pass into a list of numbers, and orders two such lists as if
 * the shorter ended in zeros.
 */
#include "Platform/Update/UpdateVersion.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr std::size_t mostNumbers = 4;
constexpr std::uint32_t largestNumber = 999999;

}  // namespace

std::optional<UpdateVersion> UpdateVersion::parse(std::string_view text) {
  std::vector<std::uint32_t> numbers;
  std::size_t at = 0;
  while (true) {
    // Reached again only after a dot, so "1.2.3.4." fails here just as five numbers do.
    if (numbers.size() == mostNumbers) return std::nullopt;
    std::uint32_t number = 0;
    const std::size_t begin = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      number = number * 10 + static_cast<std::uint32_t>(text[at] - '0');
      // Checked after each digit, so the next step forms at most 9999999 and cannot overflow 32
      // bits.
      if (number > largestNumber) return std::nullopt;
      ++at;
    }
    // No digit here means empty text, a doubled dot or a trailing one, as in "1.".
    if (at == begin) return std::nullopt;
    numbers.push_back(number);
    if (at == text.size()) return UpdateVersion(std::move(numbers));
    if (text[at] != '.') return std::nullopt;
    ++at;
  }
}

std::strong_ordering operator<=>(const UpdateVersion& a, const UpdateVersion& b) {
  const std::size_t count = std::max(a.numbers_.size(), b.numbers_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t left = i < a.numbers_.size() ? a.numbers_[i] : 0;
    const std::uint32_t right = i < b.numbers_.size() ? b.numbers_[i] : 0;
    if (left != right) return left <=> right;
  }
  return std::strong_ordering::equal;
}

}  // namespace Platform
