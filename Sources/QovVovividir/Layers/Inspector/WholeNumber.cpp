#include "QovVovividir/Layers/Inspector/WholeNumber.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace QovVovividir {

std::optional<std::int64_t> parseWhole(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // The minus stays in what is read, so the most negative number reads too; a plus does not,
  // as `from_chars` takes none.
  const std::string_view read = text.front() == '-' ? text : digits;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(read.data(), read.data() + read.size(), value);
  if (error != std::errc() || end != read.data() + read.size()) return std::nullopt;
  return value;
}

}  // namespace QovVovividir
