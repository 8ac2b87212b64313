/*
 * Takes a URL's text apart and builds file URLs. The members that read a URL start from `layout`,
 * which cuts the text into views without checking that it is well formed, and then work on the
 * part they need. Those views point into `absoluteString`, so each result is copied into a string,
 * path or new `Url` before it is returned. Percent-escapes are decoded only after the cutting, so
 * an escaped delimiter never splits a part.
 */
#include <algorithm>
#include <cctype>
#include <string_view>

#include "Platform/Base/Precondition.h"
#include "Platform/Files/Url.h"

namespace Platform {

namespace {

// Where the parts of a URL's text lie.
struct Layout {
  std::string_view beforePath;  // scheme, ":", "//" and authority, as written
  std::optional<std::string_view> authority;
  std::string_view path;
};

bool isSchemeCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '+' || c == '-' || c == '.';
}

Layout layout(std::string_view text) {
  std::size_t at = 0;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && colon > 0 &&
      std::isalpha(static_cast<unsigned char>(text[0])) != 0) {
    bool scheme = true;
    // A colon ends a scheme only when all before it fits one. In "a/b:c" the "/" rules that out,
    // so `at` stays 0 and the whole text is path.
    for (std::size_t i = 1; i < colon && scheme; ++i) scheme = isSchemeCharacter(text[i]);
    if (scheme) at = colon + 1;
  }
  Layout parts;
  if (text.substr(at, 2) == "//") {
    const std::size_t begin = at + 2;
    const std::size_t end = std::min(text.find_first_of("/?#", begin), text.size());
    parts.authority = text.substr(begin, end - begin);
    at = end;
  }
  parts.beforePath = text.substr(0, at);
  const std::size_t pathEnd = std::min(text.find_first_of("?#", at), text.size());
  parts.path = text.substr(at, pathEnd - at);
  return parts;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as written.
std::string percentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The check keeps both digits inside the text, so a "%" among the last two bytes is copied as
    // it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        // Skips the digits so that nothing is decoded twice: "%2541" becomes "%41", not "A".
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowercase) {
  // The form with both ends also compares lengths, so a mere prefix does not match.
  return std::equal(
      text.begin(), text.end(), lowercase.begin(), lowercase.end(),
      [](char c, char lower) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// What a path segment holds as it is (RFC 3986's unreserved characters, sub-delimiters, ":"
// and "@") and the slashes between segments; every other byte is percent-encoded.
bool staysInAPath(unsigned char byte) {
  return std::isalnum(byte) != 0 ||
         std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(byte)) !=
             std::string_view::npos;
}

// The path without its trailing slashes; a path of slashes alone keeps one.
std::string_view trimmedPath(std::string_view path) {
  // "/a//" becomes "/a" and "//" becomes "/"; an empty path stays empty.
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

}  // namespace

std::optional<std::string> Url::host() const {
  const Layout parts = layout(absoluteString);
  if (!parts.authority) return std::nullopt;
  std::string_view rest = *parts.authority;
  // The last "@" counts, so one inside the user information does not end up in the host.
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
    rest.remove_prefix(at + 1);
  }
  std::string_view host;
  // An address in brackets holds colons of its own: "[::1]:80" gives "::1", where a cut at the
  // first colon would leave only "[". Without a closing bracket the rest is taken.
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    host = close == std::string_view::npos ? rest.substr(1) : rest.substr(1, close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  if (host.empty()) return std::nullopt;
  return std::string(host);
}

std::string Url::lastPathComponent() const {
  const std::string_view path = trimmedPath(layout(absoluteString).path);
  if (path == "/") return "/";
  const std::size_t slash = path.rfind('/');
  // Decoded after the split, so "a%2Fb" is one segment and comes out as "a/b".
  return percentDecoded(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Url Url::deletingLastPathComponent() const {
  const Layout parts = layout(absoluteString);
  const std::string_view path = trimmedPath(parts.path);
  const std::size_t slash = path.rfind('/');
  std::string address(parts.beforePath);
  if (slash != std::string_view::npos) address += path.substr(0, slash + 1);
  return Url(std::move(address));
}

Url Url::fromFilePath(const std::filesystem::path& path) {
  TESSARY_PRECONDITION(path.is_absolute(), "a file URL is made of an absolute path");
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  std::string text = "file://";
  for (const char c : path.native()) {
    // Unsigned, because `std::isalnum` and the digit lookup below both need a value from 0 to 255.
    const auto byte = static_cast<unsigned char>(c);
    if (staysInAPath(byte)) {
      text += c;
    } else {
      text += '%';
      text += hexDigits[byte >> 4];
      text += hexDigits[byte & 0xF];
    }
  }
  return Url(std::move(text));
}

std::optional<std::filesystem::path> Url::filePath() const {
  const Layout parts = layout(absoluteString);
  // A text without a scheme yields something other than "file" here, such as "" or "//host", and
  // is turned away by the next check.
  const std::string_view scheme = parts.beforePath.substr(0, parts.beforePath.find(':'));
  if (!equalsIgnoringCase(scheme, "file") || !parts.authority) return std::nullopt;
  if (!parts.authority->empty() && !equalsIgnoringCase(*parts.authority, "localhost")) {
    return std::nullopt;
  }
  const std::string_view encoded = parts.path;
  if (encoded.empty() || encoded.front() != '/') return std::nullopt;
  std::string path;
  path.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    // Stricter than `percentDecoded`: a broken escape refuses the whole URL, since a guessed path
    // could name another file.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = hexValue(encoded[i + 1]);
    const int low = hexValue(encoded[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::filesystem::path(std::move(path));
}

}  // namespace Platform
