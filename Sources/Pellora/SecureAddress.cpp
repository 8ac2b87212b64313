/*
 * Decides whether an address may be used: https to any host, or http to this computer alone. The
 * address is split and its written form checked before the scheme and, for http, the host are
 * judged; one that does not split or has no host is refused.
 */
#include "Pellora/SecureAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "Platform/Net/UrlComponents.h"

namespace Pellora {

namespace {

std::string lowercased(std::string text) {
  // The character is taken as unsigned because tolower is undefined for most negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isLoopbackIPv4(std::string_view host) {
  unsigned parts[4] = {};
  const char* at = host.data();
  const char* end = host.data() + host.size();
  for (int index = 0; index < 4; ++index) {
    if (index > 0) {
      if (at == end || *at != '.') return false;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, parts[index]);
    if (error != std::errc() || next == at || parts[index] > 255) return false;
    at = next;
  }
  return at == end && parts[0] == 127;
}

bool isLoopback(const std::string& host) {
  // Names must match whole, so "localhost.example" is not this computer.
  const std::string name = lowercased(host);
  return name == "localhost" || name == "[::1]" || isLoopbackIPv4(name);
}

}  // namespace

bool isSecureOrLoopback(std::string_view address) {
  const auto parts = Platform::UrlComponents::split(address);
  if (!parts || parts->host.empty()) return false;
  // The authority must be written as one: the splitter, like curl, also takes "https:/host".
  if (address.substr(parts->scheme.size(), 3) != "://") return false;
  const std::string scheme = lowercased(parts->scheme);
  return scheme == "https" || (scheme == "http" && isLoopback(parts->host));
}

}  // namespace Pellora
