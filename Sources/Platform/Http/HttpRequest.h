#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Http/HttpHeader.h"

namespace Platform {

// A web request as its caller builds it. The body is bytes, possibly empty.
struct HttpRequest {
  // Answers above this many body bytes are cut off the moment they pass it.
  static constexpr std::size_t defaultMaximumBodyBytes = 16 * 1024 * 1024;
  // Ample for a small request and its answer on a slow connection.
  static constexpr double defaultDeadlineSeconds = 300;
  // The slowest connection a large transfer must still get through: about 256 kbit/s, a poor
  // church line, with its room for setting up the connection and the server's own work.
  static constexpr double slowestBytesPerSecond = 32 * 1024;
  static constexpr double setUpSeconds = 120;

  // A deadline that a transfer of that many bytes meets on the slowest connection.
  static constexpr double deadlineForBytes(std::uint64_t bytes) {
    return setUpSeconds + static_cast<double>(bytes) / slowestBytesPerSecond;
  }

  // "https://…", or "http://…" to this computer (`isSecureOrThisComputer`); every redirect is
  // held to the same rule (to https alone, with `httpsOnly`).
  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  std::string body;
  // How long the transfer may go without a byte moving before it fails (seconds, above 0).
  double timeoutSeconds = 60;
  // How long the whole request may take, redirects included, however steadily its bytes move
  // (seconds, above 0): a server that sends a byte now and then never lets the idle time-out
  // end it. Past it the request fails as `HttpFailure::Kind::overdue`.
  double deadlineSeconds = defaultDeadlineSeconds;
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
