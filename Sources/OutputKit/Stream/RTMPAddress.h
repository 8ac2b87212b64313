#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OutputKit {

// An RTMP or RTMPS ingest address taken apart: where to connect, whether with TLS, the
// application (with the address's query after it) and the normalised form sent as "tcUrl".
struct RTMPAddress {
  std::string host;  // a name or an address; an IPv6 address without brackets
  std::uint16_t port = 0;
  bool secure = false;
  std::string app;
  std::string url;

  // Nothing unless the text is an rtmp or rtmps URL (any case) with a host, no user
  // information, a port from 1 to 65,535 when it names one, and a path with more than "/".
  static std::optional<RTMPAddress> parse(std::string_view text);

  friend bool operator==(const RTMPAddress&, const RTMPAddress&) = default;
};

}  // namespace OutputKit
