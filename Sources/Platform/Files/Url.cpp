/*
 * Turns absolute paths into file URLs and back. Encoding and decoding both go byte by byte, so a
 * path in any encoding survives the round trip.
 */
#include "Platform/Files/Url.h"

#include <string_view>

#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

constexpr std::string_view fileScheme = "file://";

bool isLeftAsItIs(unsigned char byte) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
    return true;
  return std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(byte)) !=
         std::string_view::npos;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `prefix` must be in lower case, since only the text's letters are lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

}  // namespace

Url Url::fromFilePath(const std::filesystem::path& path) {
  TESSARY_PRECONDITION(path.is_absolute(), "a file URL is made of an absolute path");
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  std::string text(fileScheme);
  for (const char c : path.native()) {
    // A plain `char` may be negative, and the shift below would then give an index outside the
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (isLeftAsItIs(byte)) {
      text += c;
    } else {
      text += '%';
      // A space is byte 0x20, so its halves 2 and 0 give "%20".
      text += hexDigits[byte >> 4];
      text += hexDigits[byte & 0xF];
    }
  }
  return Url(std::move(text));
}

std::optional<std::filesystem::path> Url::filePath() const {
  std::string_view rest = absoluteString;
  if (!startsWithIgnoringCase(rest, fileScheme)) return std::nullopt;
  rest.remove_prefix(fileScheme.size());
  // The slash is matched so that "localhostx/" does not pass, but only the name is cut off: the
  // path needs its leading "/".
  if (startsWithIgnoringCase(rest, "localhost/"))
    rest.remove_prefix(std::string_view("localhost").size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  // Cut before decoding, so that an escaped "%3F" or "%23" stays part of the name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must lie within the text: "/a%4" is refused here.
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = hexValue(rest[i + 1]);
    const int low = hexValue(rest[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::filesystem::path(std::move(path));
}

}  // namespace Platform
