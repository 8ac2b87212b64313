#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The parts of an absolute URL of any scheme, as written (percent-encoded, dot segments kept),
// split by libcurl's URL parser. The host of an IPv6 address keeps its brackets.
struct UrlComponents {
  std::string scheme;
  std::optional<std::string> user;
  std::optional<std::string> password;
  std::string host;
  // The port as written, when the URL names one (libcurl refuses one above 65,535).
  std::optional<unsigned> port;
  std::string path;
  std::optional<std::string> query;

  // Nothing for text that is not an absolute URL with a host.
  static std::optional<UrlComponents> split(std::string_view text);
};

}  // namespace Platform
