#pragma once

#include <cstdint>
#include <string>

#include "Platform/Http/HttpHeader.h"

namespace Platform {

// The answer that ended a web request, after any redirects.
struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::string url;  // the address that gave this answer
  // How many bytes of the request's body went out: fewer than the body holds when the server
  // answered before it had all of it.
  std::uint64_t bodyBytesSent = 0;

  bool operator==(const HttpResponse&) const = default;
};

}  // namespace Platform
