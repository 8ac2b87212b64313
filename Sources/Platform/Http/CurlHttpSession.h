#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Http/HttpSession.h"

typedef void CURLM;

namespace Platform {

class CurlTransfer;

// Web requests over libcurl: one multi handle, driven by one queue, "Tessary HTTP", that runs
// while transfers are in flight. Nothing outlives the session: no cookies, no cache, nothing
// on disk. Certificates and host names are always checked, against the system's authorities
// or, when given, only those in `authorities` (a PEM file). Redirects (at most 10) are held, hop
// by hop, to the rule of where requests may go (`forbiddenAddressKind`); the "Authorization" and
// "Cookie" headers are not sent on to another host, port or scheme. Loopback addresses never go
// through a proxy. Every request ends by its deadline, however steadily its bytes move.
//
// Destroying the session ends the transfers still in flight as cancelled.
class CurlHttpSession final : public HttpSession {
 public:
  explicit CurlHttpSession(std::optional<std::filesystem::path> authorities = std::nullopt);
  ~CurlHttpSession() override;
  CurlHttpSession(const CurlHttpSession&) = delete;
  CurlHttpSession& operator=(const CurlHttpSession&) = delete;

  HttpResult send(const HttpRequest& request, const Cancellation& cancellation) override;

 private:
  void drive();
  bool takeArrivals(std::vector<std::shared_ptr<CurlTransfer>>& active);

  const std::optional<std::filesystem::path> authorities_;
  CURLM* const multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<CurlTransfer>> arrivals_;
  bool driving_ = false;
  bool closing_ = false;
  std::unique_ptr<SerialQueue> queue_;  // ends before the multi handle
};

}  // namespace Platform
