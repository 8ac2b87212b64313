#pragma once

#include <string>

#include "Platform/Http/HttpHeader.h"

namespace Platform {

// The answer that ended a web request, after any redirects.
struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::string url;  // the address that gave this answer

  bool operator==(const HttpResponse&) const = default;
};

}  // namespace Platform
