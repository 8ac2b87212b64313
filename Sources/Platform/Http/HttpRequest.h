#pragma once

#include <cstddef>
#include <string>

#include "Platform/Http/HttpHeader.h"

namespace Platform {

// A web request as its caller builds it. The body is bytes, possibly empty.
struct HttpRequest {
  // Answers above this many body bytes are cut off the moment they pass it.
  static constexpr std::size_t defaultMaximumBodyBytes = 16 * 1024 * 1024;

  std::string url;  // "http://…" or "https://…"
  std::string method = "GET";
  HttpHeaders headers;
  std::string body;
  // How long the transfer may go without a byte moving before it fails (seconds, above 0).
  double timeoutSeconds = 60;
  std::size_t maximumBodyBytes = defaultMaximumBodyBytes;

  bool operator==(const HttpRequest&) const = default;
};

}  // namespace Platform
