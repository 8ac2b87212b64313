#pragma once

#include <atomic>
#include <memory>

#include "Platform/Http/HttpSession.h"

namespace TelemetryTesting {

// Passes every request on to a real session and counts them: proof that none was started.
class CountingHttpSession final : public Platform::HttpSession {
 public:
  explicit CountingHttpSession(std::shared_ptr<Platform::HttpSession> inner)
      : inner_(std::move(inner)) {}

  Platform::HttpResult send(const Platform::HttpRequest& request,
                            const Platform::Cancellation& cancellation) override {
    ++started_;
    return inner_->send(request, cancellation);
  }

  int started() const { return started_; }

 private:
  std::shared_ptr<Platform::HttpSession> inner_;
  std::atomic<int> started_ = 0;
};

}  // namespace TelemetryTesting
