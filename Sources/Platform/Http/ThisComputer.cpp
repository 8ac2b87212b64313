/*
 * Judges where a request may go, first by the address's text and then by the numeric peer of a
 * live connection. `forbiddenAddressKind` makes the decision on the text, and
 * `isSecureOrThisComputer` is its yes-or-no form. No name is resolved here, so "localhost" passes
 * by its spelling and `isLoopbackPeer` has to confirm where it led.
 */
#include "Platform/Http/ThisComputer.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "Platform/Net/UrlComponents.h"

namespace Platform {

namespace {

std::string lowercasedAddressText(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// Four decimal parts, the first 127.
bool isLoopbackIPv4Literal(std::string_view host) {
  unsigned parts[4] = {};
  const char* at = host.data();
  const char* end = host.data() + host.size();
  for (int index = 0; index < 4; ++index) {
    if (index > 0) {
      if (at == end || *at != '.') return false;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, parts[index]);
    // `from_chars` takes no sign or blank for an unsigned number and reports overflow.
    if (error != std::errc() || next == at || parts[index] > 255) return false;
    at = next;
  }
  // Text left over fails: "127.0.0.1.example.com" is a name, not an address.
  return at == end && parts[0] == 127;
}

// These hosts would be refused without this test too; it only picks a more exact sentence.
bool isUnspecifiedHost(std::string_view host) {
  const std::string name = lowercasedAddressText(host);
  return name == "0.0.0.0" || name == "[::]" || name == "[0:0:0:0:0:0:0:0]";
}

// The scheme, lower-cased, and the host of an address whose authority is written after "://";
// none for anything else (the splitter, like curl, also takes "https:/host").
std::optional<std::pair<std::string, std::string>> schemeAndHost(std::string_view address) {
  const auto parts = UrlComponents::split(address);
  if (!parts || parts->host.empty()) return std::nullopt;
  if (address.substr(parts->scheme.size(), 3) != "://") return std::nullopt;
  return std::pair(lowercasedAddressText(parts->scheme), parts->host);
}

}  // namespace

bool isThisComputersHost(std::string_view host) {
  const std::string name = lowercasedAddressText(host);
  return name == "localhost" || name == "[::1]" || isLoopbackIPv4Literal(name);
}

bool isLoopbackPeer(std::string_view numericAddress) {
  const std::string text(numericAddress);
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  // Only ::1 counts; an IPv4 address mapped into IPv6 does not.
  return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool isSecureOrThisComputer(std::string_view address) {
  return !forbiddenAddressKind(address, false);
}

std::optional<std::string> forbiddenAddressKind(std::string_view address, bool httpsOnly) {
  const auto found = schemeAndHost(address);
  if (!found || (found->first != "https" && found->first != "http")) {
    return "an address that is not http or https";
  }
  const auto& [scheme, host] = *found;
  if (scheme == "https") return std::nullopt;
  if (httpsOnly) return "a plain http address";
  if (isThisComputersHost(host)) return std::nullopt;
  if (isUnspecifiedHost(host)) return "a plain http address of every network interface";
  return "a plain http address of another computer";
}

}  // namespace Platform
