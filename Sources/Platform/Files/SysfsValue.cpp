/*
 * Reads the first line of a small text file and, on top of that, parses it as a number.
 */
#include "Platform/Files/SysfsValue.h"

#include <charconv>
#include <fstream>
#include <system_error>

namespace Platform {

std::optional<std::string> sysfsText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::optional<long long> sysfsNumber(const std::filesystem::path& file) {
  const auto text = sysfsText(file);
  if (!text) return std::nullopt;
  long long value = 0;
  const char* end = text->data() + text->size();
  const auto [at, error] = std::from_chars(text->data(), end, value);
  // The number must reach the end of the text: "42" gives 42, while "0x10" stops at the "x" and
  // gives none, as does an empty line.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace Platform
