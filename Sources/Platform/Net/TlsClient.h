#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Net/NetEndpoint.h"

struct ssl_st;

namespace Platform {

// OpenSSL's client side of one TLS session over a connected socket: TLS 1.2 or later, the
// server checked as `TlsOptions` says. Reads and writes never block; each result says whether
// the socket must become readable or writable first.
class TlsClient {
 public:
  enum class Wait { none, readable, writable };
  struct Step {
    long bytes = 0;  // > 0: bytes moved; 0 with no wait and no failure: the peer closed
    Wait wait = Wait::none;
    std::optional<Failure> failure;
  };

  // Nothing when OpenSSL cannot set up a session at all.
  static Expected<std::unique_ptr<TlsClient>> make(int socket, const std::string& host,
                                                   const TlsOptions& options);
  ~TlsClient();
  TlsClient(const TlsClient&) = delete;
  TlsClient& operator=(const TlsClient&) = delete;

  // The handshake, again after each wait, until it gives no wait: then done (OpenSSL finished
  // it and checked the server) or failed. A refused certificate fails with
  // `TlsError::certificateRefused` and a sentence that says why.
  Step handshake();
  Step read(void* into, std::size_t size);
  Step write(const void* from, std::size_t size);
  // Sends close_notify (once).
  void shutdown();

 private:
  struct Context;
  TlsClient(std::unique_ptr<Context> context, ssl_st* ssl);
  Step result(int returned, const char* doing);

  std::unique_ptr<Context> context_;
  ssl_st* ssl_;
};

}  // namespace Platform
