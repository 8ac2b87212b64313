/*
 * Compares, checks and edits headers kept in a plain vector, where one name may stand several
 * times; lookup and replacement both match through `sameName`, so "Expect" and "expect" are one
 * header.
 */
#include "Platform/Http/HttpHeader.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // `std::tolower` is undefined for negative values, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool isHttpToken(std::string_view text) {
  // `std::all_of` is true for empty text, so that is ruled out first.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  });
}

bool holdsLineBreak(std::string_view text) {
  // The length is given because the NUL would otherwise end the set.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name) {
  const auto found = std::find_if(headers.begin(), headers.end(), [name](const HttpHeader& header) {
    return sameName(header.name, name);
  });
  if (found == headers.end()) return std::nullopt;
  return found->value;
}

void setHeader(HttpHeaders& headers, std::string_view name, std::string value) {
  const auto named = [name](const HttpHeader& header) { return sameName(header.name, name); };
  const auto first = std::find_if(headers.begin(), headers.end(), named);
  if (first == headers.end()) {
    headers.push_back({std::string(name), std::move(value)});
    return;
  }
  first->value = std::move(value);
  // The first match keeps its place and spelling: setting "a" to 9 in A:1, B:2, a:3 leaves A:9,
  // B:2.
  headers.erase(std::remove_if(std::next(first), headers.end(), named), headers.end());
}

}  // namespace Platform
