// Reading a pasted share link: on its own so that the fuzz target builds it without the rest.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Net/UrlComponents.h"
#include "QovVovividir/Slides/GoogleSlides.h"
#include "SceneCore/Scene/Model/UnicodeText.h"

namespace QovVovividir {

namespace {

// An id of 19 characters is refused and one of 20 passes; no upper limit is set here.
constexpr std::size_t shortestId = 20;

// Used for the scheme and the host, which ignore case; the path keeps its case, since ids differ
// by it. The unsigned char parameter matters because std::tolower is undefined for negative
// values.
std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Gives -1 for a character that is no hex digit, which decoded() turns into a refusal of the whole
// segment.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A path segment with its percent-escapes decoded; none for a malformed escape.
std::optional<std::string> decoded(std::string_view segment) {
  std::string result;
  result.reserve(segment.size());
  for (std::size_t index = 0; index < segment.size(); ++index) {
    if (segment[index] != '%') {
      result.push_back(segment[index]);
      continue;
    }
    // Both digits must lie inside the segment: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
    // "%41" passes and becomes 4 * 16 + 1 = 65, "A".
    if (index + 2 >= segment.size()) return std::nullopt;
    const int high = hexValue(segment[index + 1]);
    const int low = hexValue(segment[index + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    result.push_back(static_cast<char>(high * 16 + low));
    index += 2;
  }
  return result;
}

// The path's segments, decoded, without the empty ones its slashes leave.
std::optional<std::vector<std::string>> segments(std::string_view path) {
  std::vector<std::string> result;
  while (!path.empty()) {
    // The path is split before decoding, so an escaped slash (%2F) stays inside its segment and
    // cannot make a new one.
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (!segment.empty()) {
      std::optional<std::string> plain = decoded(segment);
      if (!plain) return std::nullopt;
      result.push_back(std::move(*plain));
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return result;
}

bool isIdCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::optional<std::string> GoogleSlides::id(std::string_view text) {
  const std::optional<Platform::UrlComponents> url = Platform::UrlComponents::split(SceneCore::trimmedOfWhiteSpace(text));
  if (!url) return std::nullopt;
  if (lowerCased(url->scheme) != "https") return std::nullopt;
  if (lowerCased(url->host) != documentHost) return std::nullopt;
  if (url->user || url->password || url->port) return std::nullopt;

  const std::optional<std::vector<std::string>> parts = segments(url->path);
  if (!parts || parts->empty() || parts->front() != "presentation") return std::nullopt;
  // For presentation/u/0/d/<id> there are five parts: 5 - 1 >= 2 and "u" move next to 3, then 5 -
  // 3 = 2 leaves "d" and the id. The size never falls below next, so the unsigned subtraction
  // cannot wrap. Parts after the id, such as "edit", are ignored.
  std::size_t next = 1;
  // Links of a signed-in account name it first: presentation/u/0/d/<id>.
  if (parts->size() - next >= 2 && (*parts)[next] == "u") next += 2;
  if (parts->size() - next < 2 || (*parts)[next] != "d") return std::nullopt;
  const std::string& candidate = (*parts)[next + 1];
  if (candidate.size() < shortestId) return std::nullopt;
  if (!std::all_of(candidate.begin(), candidate.end(), isIdCharacter)) return std::nullopt;
  return candidate;
}

}  // namespace QovVovividir
