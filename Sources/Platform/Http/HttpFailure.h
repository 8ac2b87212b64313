#pragma once

#include <string>

#include <tl/expected.hpp>

#include "Platform/Http/HttpResponse.h"

namespace Platform {

// Why a web request got no answer. The sentence names the cause for a log; it never holds a
// header or a body.
struct HttpFailure {
  enum class Kind {
    cancelled,      // the caller's cancellation ended it
    timedOut,       // nothing moved for the request's time-out
    overdue,        // the whole request took longer than its deadline
    tls,            // the secure connection failed, or the server's certificate was refused
    tooLarge,       // the answer's body passed the request's bound
    refusedScheme,  // the address, or a redirect, broke the rule of where requests may go:
                    // https, or plain http to this computer (https alone, when only that was
                    // allowed); nothing of the request went to it
    transport,      // anything else: no connection, a refused request, too many redirects
  };

  Kind kind = Kind::transport;
  std::string sentence;

  bool operator==(const HttpFailure&) const = default;
};

using HttpResult = tl::expected<HttpResponse, HttpFailure>;

}  // namespace Platform
