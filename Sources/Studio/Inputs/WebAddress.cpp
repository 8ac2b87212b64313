/*
 * Turns typed text into an http or https address, or into nothing. The text is trimmed and given a
 * scheme if it lacks one, then its characters are checked, and last the parsed host is looked at.
 */
#include "Studio/Inputs/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "SceneCore/Scene/Model/UnicodeText.h"

namespace Studio {

namespace {

// An address is one run of visible ASCII characters after a scheme of a letter and then
// letters, digits, "+", "-" or ".".
bool isAddress(std::string_view text, std::size_t schemeEnd) {
  // The cast matters: the <cctype> functions are undefined for negative char values, which
  // non-ASCII bytes can give.
  if (schemeEnd == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  const auto schemeLetter = [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  };
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(schemeEnd),
                   schemeLetter)) {
    return false;
  }
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::optional<Platform::Url> webAddress(std::string_view typed) {
  std::string text = SceneCore::trimmedOfWhiteSpace(typed);
  if (text.find("://") == std::string::npos) text = "https://" + text;
  const std::size_t schemeEnd = text.find("://");
  if (!isAddress(text, schemeEnd)) return std::nullopt;
  std::string scheme = text.substr(0, schemeEnd);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  Platform::Url address(std::move(text));
  const std::optional<std::string> host = address.host();
  if (!host || host->find('.') == std::string::npos) return std::nullopt;
  return address;
}

}  // namespace Studio
