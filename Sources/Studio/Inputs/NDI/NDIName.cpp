#include "Studio/Inputs/NDI/NDIName.h"

#include <algorithm>
#include <cctype>

namespace Studio {

namespace {

// ASCII letters only, so that the bytes of any other UTF-8 character stay as they came.
std::string lowerCased(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
  });
  return lower;
}

}  // namespace

NDIName NDIName::of(std::string_view name) {
  const std::size_t opening = name.find(" (");
  if (name.empty() || name.back() != ')' || opening == std::string_view::npos) {
    return {lowerCased(name), lowerCased(name)};
  }
  // " (" cannot hold the closing ")", so the source part starts at or before it.
  const std::size_t start = opening + 2;
  return {lowerCased(name.substr(0, opening)),
          lowerCased(name.substr(start, name.size() - 1 - start))};
}

}  // namespace Studio
