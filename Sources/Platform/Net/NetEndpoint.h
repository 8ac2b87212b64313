#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Where a TCP connection goes and how: a host name or address literal (IPv6 without brackets)
// and a port, with TCP's options and, for TLS, what the server must prove.
struct NetEndpoint {
  std::string host;
  std::uint16_t port = 0;

  friend bool operator==(const NetEndpoint&, const NetEndpoint&) = default;
};

struct TcpOptions {
  bool noDelay = true;
  // Covers the name's resolution and every address tried in turn.
  double connectTimeout = 10;
};

struct TlsOptions {
  // With nothing here the server's chain must lead to a trusted authority (the system's, or
  // the file SSL_CERT_FILE names) and its certificate must name the host. With bytes here the
  // server is accepted exactly when its own certificate's DER encoding is these bytes.
  std::optional<std::vector<std::uint8_t>> trusted;
};

}  // namespace Platform
