#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "Platform/Http/HttpFailure.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/SavedBody.h"

namespace Platform {

// One request on its way through curl: the easy handle set up for it, the answer as it
// arrives, and the promise its sender waits on. Apart from `cancel` and `answer`, it is used
// only on the thread that drives the transfers.
class CurlTransfer {
 public:
  using Clock = std::chrono::steady_clock;

  // Refuses a request curl must not be given: an address that breaks the rule of where
  // requests may go (`forbiddenAddressKind`), a method or header that would break the request's
  // lines, a time-out or deadline that is not above 0. Fails when the file to save the body in
  // cannot be made. Every redirect's hop is held to the same rule before anything is sent on it.
  static tl::expected<std::unique_ptr<CurlTransfer>, HttpFailure> make(
      const HttpRequest& request, const std::optional<std::filesystem::path>& authorities);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return handle_; }

  // Asks the driving thread to end the transfer as cancelled.
  void cancel() { cancelled_.store(true); }
  bool isCancelled() const { return cancelled_.load(); }

  // When the transfer fails for having gone idle, unless a byte moves before then.
  Clock::time_point idleDeadline() const;
  // When the transfer fails however steadily its bytes move, and the failure it ends with.
  Clock::time_point deadline() const;
  HttpResult overdue() const;

  // The result of a transfer that curl ended with `code`.
  HttpResult outcome(CURLcode code) const;

  // Hands the result to the sender; a body saved to a file takes the file's name now, when
  // the transfer succeeded, and is removed otherwise.
  void finish(HttpResult result);
  std::future<HttpResult> answer() { return promise_.get_future(); }

 private:
  explicit CurlTransfer(const HttpRequest& request);
  bool setUp(const std::optional<std::filesystem::path>& authorities);
  static std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int beforeRequest(void* self, char* peer, char* local, int peerPort, int localPort);
  static int progress(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                      curl_off_t uploadTotal, curl_off_t uploaded);

  CURL* handle_ = nullptr;
  curl_slist* headerLines_ = nullptr;
  const HttpRequest request_;
  HttpResponse response_;
  std::unique_ptr<SavedBody> saved_;
  std::size_t received_ = 0;  // body bytes taken so far, in memory or in the file
  bool tooLarge_ = false;
  std::optional<Failure> saveFailure_;
  std::optional<HttpFailure> refusedHop_;
  std::atomic<bool> cancelled_{false};
  const Clock::time_point started_;
  Clock::time_point lastActivity_;
  curl_off_t downloaded_ = 0;
  curl_off_t uploaded_ = 0;
  std::promise<HttpResult> promise_;
};

}  // namespace Platform
