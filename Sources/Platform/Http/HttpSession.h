#pragma once

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/HttpFailure.h"
#include "Platform/Http/HttpRequest.h"

namespace Platform {

// Carries web requests. `send` blocks the calling worker thread until the answer is whole or
// the request failed; it is never called on the main queue. Cancelling the token ends a
// transfer in flight with `HttpFailure::Kind::cancelled`. Any number of threads may send at
// once.
class HttpSession {
 public:
  virtual ~HttpSession() = default;
  virtual HttpResult send(const HttpRequest& request, const Cancellation& cancellation) = 0;
};

}  // namespace Platform
