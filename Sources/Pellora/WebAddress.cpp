/*
 * Builds and takes apart addresses as plain text, keeping no state and checking little beyond the
 * separators each function looks for. Building cuts the old query and fragment off first, then
 * joins path text as given or percent-encodes query items. Reading cuts the address at its
 * separators and decodes only query items, so schemes and hosts come back as written. A missing
 * part gives an empty string or nullopt, not an error.
 */
#include "Pellora/WebAddress.h"

namespace Pellora::WebAddress {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fails as a whole on a cut-off or non-hex escape: "%4" and "%G1" give nullopt, while "%2F" gives
// 2 * 16 + 15 = 47, a "/".
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] != '%') {
      decoded += text[index];
      continue;
    }
    if (index + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[index + 1]);
    const int low = hexValue(text[index + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    index += 2;
  }
  return decoded;
}

// Where the part after the scheme's "//" starts, or npos without an authority.
std::size_t authorityStart(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) return std::string_view::npos;
  if (address.substr(colon + 1, 2) != "//") return std::string_view::npos;
  return colon + 3;
}

}  // namespace

Platform::Url appending(const Platform::Url& base, std::string_view path) {
  std::string_view text = base.absoluteString;
  text = text.substr(0, text.find_first_of("?#"));
  std::string joined(text);
  const auto authority = authorityStart(joined);
  while (!joined.empty() && joined.back() == '/' &&
         (authority == std::string_view::npos || joined.size() > authority)) {
    joined.pop_back();
  }
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  joined += '/';
  joined += path;
  return Platform::Url(std::move(joined));
}

std::string percentEncoded(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // A plain char may be negative for bytes above 127, which would index outside the digits; as
    // unsigned, 0xC3 gives 12 and 3, so "%C3".
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 0xF];
    }
  }
  return encoded;
}

Platform::Url withQuery(const Platform::Url& address, const std::vector<QueryItem>& items) {
  std::string text = address.absoluteString.substr(0, address.absoluteString.find_first_of("?#"));
  char separator = '?';
  for (const QueryItem& item : items) {
    text += separator;
    text += percentEncoded(item.name);
    // An empty value still writes "=", so "a=" and a bare "a" stay distinct.
    if (item.value) {
      text += '=';
      text += percentEncoded(*item.value);
    }
    separator = '&';
  }
  return Platform::Url(std::move(text));
}

std::string scheme(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) return {};
  return std::string(address.substr(0, colon));
}

std::string host(std::string_view address) {
  const auto start = authorityStart(address);
  if (start == std::string_view::npos) return {};
  std::string_view authority = address.substr(start);
  // Cut before looking for "@", so that one in the path or query is not taken for the end of user
  // information.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  // A bracketed IPv6 host holds colons of its own, so it ends at "]": "[::1]:80" gives "[::1]".
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    return std::string(
        authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
  }
  return std::string(authority.substr(0, authority.find(':')));
}

std::optional<std::vector<QueryItem>> queryItems(std::string_view address) {
  const auto mark = address.find_first_of("?#");
  // A "?" after the first "#" belongs to the fragment and starts no query.
  if (mark == std::string_view::npos || address[mark] != '?') return std::nullopt;
  std::string_view query = address.substr(mark + 1);
  query = query.substr(0, query.find('#'));
  std::vector<QueryItem> items;
  while (true) {
    const auto end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    const auto equals = piece.find('=');
    // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its item. Only
    // the first "=" divides: "a=b=c" has the value "b=c".
    auto name = percentDecoded(piece.substr(0, equals));
    if (!name) return std::nullopt;
    QueryItem item{std::move(*name), std::nullopt};
    if (equals != std::string_view::npos) {
      item.value = percentDecoded(piece.substr(equals + 1));
      if (!item.value) return std::nullopt;
    }
    items.push_back(std::move(item));
    // Tested after the push, so an empty query still gives one item with an empty name, as does
    // the gap in "a&&b".
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return items;
}

}  // namespace Pellora::WebAddress
