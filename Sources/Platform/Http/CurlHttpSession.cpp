/*
 * Callers block in `send` while a single loop, `drive`, moves all transfers along on the queue.
 * `send` leaves its transfer in `arrivals_` and starts the loop or wakes it; `takeArrivals` adds
 * it to the multi handle, and the loop finishes it with a result, a timeout or a cancellation.
 * `mutex_` guards `arrivals_`, `driving_` and `closing_`. While the loop runs, other threads use
 * the multi handle only to wake it.
 */
#include "Platform/Http/CurlHttpSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "Platform/Http/CurlTransfer.h"

namespace Platform {

namespace {

CURLM* newMultiHandle() {
  // libcurl's global set-up is done once per process, before the first handle is made, however
  // many sessions there are.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURLM* multi = curl_multi_init();
  // Without a multi handle no request can go anywhere: the process cannot run as built.
  if (!multi) std::abort();
  return multi;
}

HttpFailure cancelledFailure() {
  return {HttpFailure::Kind::cancelled, "The web request was cancelled."};
}

}  // namespace

CurlHttpSession::CurlHttpSession(std::optional<std::filesystem::path> authorities)
    : authorities_(std::move(authorities)),
      multi_(newMultiHandle()),
      queue_(std::make_unique<SerialQueue>("Tessary HTTP")) {}

CurlHttpSession::~CurlHttpSession() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    closing_ = true;
  }
  // Cuts short the wait in `drive`, so that it sees `closing_` now. The queue must go before the
  // multi handle, which `drive` uses until its last round.
  curl_multi_wakeup(multi_);
  queue_.reset();
  curl_multi_cleanup(multi_);
}

HttpResult CurlHttpSession::send(const HttpRequest& request, const Cancellation& cancellation) {
  if (cancellation.isCancelled()) return tl::unexpected(cancelledFailure());
  auto made = CurlTransfer::make(request, authorities_);
  if (!made) return tl::unexpected(std::move(made.error()));
  std::shared_ptr<CurlTransfer> transfer = std::move(*made);
  auto answer = transfer->answer();
  // The callback only marks the transfer and wakes the loop, which does the ending. It holds the
  // transfer itself, so the mark has a live object to land on.
  const auto registration = cancellation.onCancel([transfer, multi = multi_] {
    transfer->cancel();
    curl_multi_wakeup(multi);
  });
  bool startDriving = false;
  {
    // Handing over and reading `driving_` under one lock pairs with `takeArrivals`, which clears
    // the flag under the same lock. A transfer is thus either picked up by the running loop or
    // starts a new one; it is never stranded, and two loops never run.
    std::lock_guard<std::mutex> hold(mutex_);
    arrivals_.push_back(transfer);
    startDriving = !driving_;
    driving_ = true;
  }
  if (startDriving) {
    queue_->async([this] { drive(); });
  } else {
    curl_multi_wakeup(multi_);
  }
  return answer.get();
}

// Moves the transfers handed over into the multi handle. Returns false, and stops driving,
// when there is nothing left to drive.
bool CurlHttpSession::takeArrivals(std::vector<std::shared_ptr<CurlTransfer>>& active) {
  std::lock_guard<std::mutex> hold(mutex_);
  for (auto& transfer : arrivals_) {
    curl_multi_add_handle(multi_, transfer->handle());
    active.push_back(std::move(transfer));
  }
  arrivals_.clear();
  // Only marks them; the round of `drive` that follows ends them as cancelled.
  if (closing_) {
    for (const auto& transfer : active) transfer->cancel();
  }
  if (active.empty()) driving_ = false;
  return !active.empty();
}

void CurlHttpSession::drive() {
  using Clock = CurlTransfer::Clock;
  std::vector<std::shared_ptr<CurlTransfer>> active;
  const auto end = [this, &active](CURL* handle, HttpResult result) {
    const auto found = std::find_if(active.begin(), active.end(),
                                    [handle](const auto& t) { return t->handle() == handle; });
    if (found == active.end()) return;
    // This copy keeps the transfer alive once it is erased from `active`. Its handle leaves the
    // multi handle before `finish`.
    const auto transfer = *found;
    active.erase(found);
    curl_multi_remove_handle(multi_, handle);
    transfer->finish(std::move(result));
  };
  while (takeArrivals(active)) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(active.begin(), active.end(), [message](const auto& t) {
        return t->handle() == message->easy_handle;
      });
      // The message is no longer valid once its handle is removed, so the outcome is worked out as
      // an argument, before `end` runs.
      if (found != active.end()) end(message->easy_handle, (*found)->outcome(message->data.result));
    }
    const auto now = Clock::now();
    // Caps the wait at one second when no deadline is nearer.
    auto nearest = now + std::chrono::seconds(1);
    // Goes over a copy, because `end` erases from `active`. Transfers that completed above are
    // already gone, so a finished answer wins over a late cancellation or deadline.
    for (const auto& transfer : std::vector(active)) {
      if (transfer->isCancelled()) {
        end(transfer->handle(), tl::unexpected(cancelledFailure()));
      } else if (transfer->deadline() <= now) {
        end(transfer->handle(), transfer->overdue());
      } else if (transfer->idleDeadline() <= now) {
        end(transfer->handle(), transfer->outcome(CURLE_OPERATION_TIMEDOUT));
      } else {
        nearest = std::min({nearest, transfer->idleDeadline(), transfer->deadline()});
      }
    }
    // Nothing to wait for: `takeArrivals` either finds new transfers or stops the loop.
    if (active.empty()) continue;
    long curlWait = -1;
    curl_multi_timeout(multi_, &curlWait);
    // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the deadline. A curl
    // timeout of -1 means it has none; otherwise the shorter wait counts, so 251 and 40 give 40.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - now).count();
    if (curlWait >= 0) wait = std::min<long>(wait, curlWait);
    // Returns early on socket activity or a wakeup. A wakeup sent just before the call is not
    // lost; it makes the poll return at once.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<long>(wait, 0)), nullptr);
  }
}

}  // namespace Platform
