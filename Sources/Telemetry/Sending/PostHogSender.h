#pragma once

#include <memory>
#include <string>

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpSession.h"
#include "Telemetry/Sending/TelemetrySender.h"

namespace Telemetry {

// Posts batches to the analytics service's capture address, the configured host with
// "batch/" appended. Only "Content-Type" is set: the project key travels inside the body.
class PostHogSender final : public TelemetrySender {
 public:
  static constexpr double requestTimeoutSeconds = 20;

  // `timeoutSeconds`: how long a request may go without an answer moving.
  PostHogSender(const std::string& host, std::shared_ptr<Platform::HttpSession> session,
                double timeoutSeconds = requestTimeoutSeconds);

  // The capture address: the host with "batch/" appended as a folder, with or without the
  // host's own trailing "/".
  static std::string captureURL(const std::string& host);

  const std::string& url() const { return url_; }
  Platform::HttpRequest request(const std::string& body) const;

  // Delivered unless no HTTP answer came, or it was 429 or a status of 500 or more.
  bool send(const std::string& body) override;

 private:
  std::string url_;
  std::shared_ptr<Platform::HttpSession> session_;
  double timeoutSeconds_;
};

}  // namespace Telemetry
