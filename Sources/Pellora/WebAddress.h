#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Files/Url.h"

namespace Pellora::WebAddress {

// One item of an address's query: a name and, unless the item is a bare name, its value.
struct QueryItem {
  std::string name;
  std::optional<std::string> value;

  bool operator==(const QueryItem&) const = default;
};

// The base with a relative path appended as path components: "https://a.example/base" and
// "https://a.example/base/" with "auth/v1/token" both give "https://a.example/base/auth/v1/token".
// The base's own query and fragment are dropped.
Platform::Url appending(const Platform::Url& base, std::string_view path);

// The address with these items as its query, in this order, names and values percent-encoded.
Platform::Url withQuery(const Platform::Url& address, const std::vector<QueryItem>& items);

// The text with every byte outside the unreserved characters of RFC 3986 percent-encoded.
std::string percentEncoded(std::string_view text);

// The address's scheme, the text before the first ":" (empty when it has none).
std::string scheme(std::string_view address);

// The address's host as written, percent-encoding kept, between "//" and the port, path, query
// or fragment, without user information (empty when the address has no authority).
std::string host(std::string_view address);

// The items of the address's query, in order, percent-decoded ("+" stays "+"). Nothing when the
// address has no query or holds a malformed percent escape in it.
std::optional<std::vector<QueryItem>> queryItems(std::string_view address);

}  // namespace Pellora::WebAddress
