#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One header line of a web request or answer, as sent or received.
struct HttpHeader {
  std::string name;
  std::string value;

  bool operator==(const HttpHeader&) const = default;
};

using HttpHeaders = std::vector<HttpHeader>;

// The value of the first header of that name (names compare without regard to case).
std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name);

// Whether the text may stand as a header's name (or a request's method): an HTTP token.
bool isHttpToken(std::string_view text);

// Whether the text holds a character that would end a request or header line early, or that
// curl reads as the end of a string: CR, LF or NUL.
bool holdsLineBreak(std::string_view text);

// Replaces every header of that name with one holding the value, or adds it.
void setHeader(HttpHeaders& headers, std::string_view name, std::string value);

}  // namespace Platform
