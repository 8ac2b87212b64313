/*
 * Sends a batch as one blocking POST to an address worked out once at construction, and reduces
 * the answer to whether the batch is finished with.
 */
#include "Telemetry/Sending/PostHogSender.h"

#include <utility>

#include "Platform/Dispatch/Cancellation.h"

namespace Telemetry {

PostHogSender::PostHogSender(const std::string& host,
                             std::shared_ptr<Platform::HttpSession> session, double timeoutSeconds)
    : url_(captureURL(host)), session_(std::move(session)), timeoutSeconds_(timeoutSeconds) {}

std::string PostHogSender::captureURL(const std::string& host) {
  // An accepted host has no path beyond "/", so the path goes right after the authority,
  // before any query.
  const std::size_t end = host.find_first_of("?#");
  std::string base = host.substr(0, end);
  // `substr` throws when it starts at npos, hence the separate case. "host?x=1" splits into "host"
  // and "?x=1" and becomes "host/batch/?x=1".
  const std::string rest = end == std::string::npos ? std::string() : host.substr(end);
  if (!base.ends_with('/')) base += '/';
  return base + "batch/" + rest;
}

Platform::HttpRequest PostHogSender::request(const std::string& body) const {
  Platform::HttpRequest request;
  request.url = url_;
  request.method = "POST";
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  request.body = body;
  request.timeoutSeconds = timeoutSeconds_;
  return request;
}

bool PostHogSender::send(const std::string& body) {
  const Platform::HttpResult result = session_->send(request(body), Platform::Cancellation());
  if (!result) return false;
  // A refusal such as 400 counts as finished, so the same body is not tried again; 429 and 503 ask
  // for another attempt.
  return result->status < 500 && result->status != 429;
}

}  // namespace Telemetry
