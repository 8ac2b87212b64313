#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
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
  // Only https, for the address and for every redirect; anything else fails as
  // `HttpFailure::Kind::refusedScheme` before a byte goes to it.
  bool httpsOnly = false;
  // When given, the answer's body goes into this file (made, or replaced, once the answer is
  // whole) instead of the response's `body`, so a large download costs no memory. A transfer
  // that fails, is cut off or cancelled leaves no file there and what was there untouched.
  std::optional<std::filesystem::path> saveTo;

  bool operator==(const HttpRequest&) const = default;
};

}  // namespace Platform
