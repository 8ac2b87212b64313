// What must hold for any text taken as an RTMP address. The fuzz target and the bounded
// random-text test run the same check; it gives the broken rule's description, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "OutputKit/Stream/RTMPAddress.h"

namespace AddressCheck {

inline std::optional<std::string> addressCheck(std::string_view text) {
  const auto address = OutputKit::RTMPAddress::parse(text);
  if (!address) return std::nullopt;
  if (address->host.empty() || address->app.empty() || address->port == 0) {
    return "an address lacks a host, an app or a port";
  }
  if (address->app.front() == '/' || address->app.find('\0') != std::string::npos) {
    return "an app begins with a slash or holds a NUL";
  }
  // The normalised form is itself an address, the same one.
  const auto again = OutputKit::RTMPAddress::parse(address->url);
  if (!again || *again != *address) return "the normalised address reads back differently";
  return std::nullopt;
}

}  // namespace AddressCheck
