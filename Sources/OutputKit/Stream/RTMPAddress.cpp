/*
 * Checks an ingest URL and takes it apart, then rebuilds a normalised URL from the checked pieces.
 * Any failed check returns nothing, so a caller never sees a half-filled address.
 */
#include "OutputKit/Stream/RTMPAddress.h"

#include <algorithm>
#include <cctype>

#include "Platform/Net/UrlComponents.h"

namespace OutputKit {

std::optional<RTMPAddress> RTMPAddress::parse(std::string_view text) {
  const auto components = Platform::UrlComponents::split(text);
  if (!components) return std::nullopt;
  std::string scheme = components->scheme;
  // Lower-casing first lets the comparisons ignore case and puts the lower-case scheme into the
  // rebuilt URL. The cast parameter is unsigned because tolower is undefined for negative values
  // other than EOF.
  std::ranges::transform(scheme, scheme.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "rtmp" && scheme != "rtmps") return std::nullopt;
  if (components->host.empty() || components->user || components->password) return std::nullopt;

  RTMPAddress address;
  address.secure = scheme == "rtmps";
  const std::string& host = components->host;
  const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
  address.host = bracketed ? host.substr(1, host.size() - 2) : host;
  // Checked again because a host of just "[]" passes the first test and is empty once its brackets
  // are gone.
  if (address.host.empty()) return std::nullopt;
  if (components->port) {
    // A port that does not fit in 16 bits, or 0, names no server.
    if (*components->port == 0 || *components->port > 65535) return std::nullopt;
    address.port = static_cast<std::uint16_t>(*components->port);
  } else {
    address.port = address.secure ? 443 : 1935;
  }
  const std::string& path = components->path;
  // Slashes are trimmed at both ends only: "/live/main/" becomes "live/main", and a path of
  // nothing but slashes is refused.
  const std::size_t first = path.find_first_not_of('/');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = path.find_last_not_of('/');
  address.app = path.substr(first, last - first + 1);
  if (components->query) address.app += "?" + *components->query;
  // An IPv6 address keeps its brackets in the URL, where its colons would read as a port.
  const std::string urlHost =
      address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
  address.url = scheme + "://" + urlHost + ":" + std::to_string(address.port) + "/" + address.app;
  return address;
}

}  // namespace OutputKit
