#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>
#include <utility>

#include "Platform/Dispatch/ThreadName.h"
#include "Platform/RealTime/RealTimeInbox.h"

namespace Platform {

// Carries items from one real-time thread to a thread of its own, which hands each to a
// handler: the real-time thread only fills a slot of a `RealTimeInbox` and wakes the courier,
// so it neither waits for the handler nor allocates; a full inbox drops the item and counts it.
// The handler runs on the courier's thread, one item at a time, in the order sent.
template <class T>
class RealTimeCourier {
 public:
  using Handler = std::function<void(T&)>;

  // `thread` names the courier's thread (at most 15 bytes show).
  RealTimeCourier(std::string thread, std::size_t capacity, Handler handler)
      : inbox_(capacity), handler_(std::move(handler)), thread_([this, name = std::move(thread)] {
          nameCurrentThread(name);
          run();
        }) {}
  // Hands over every item still queued before it returns.
  ~RealTimeCourier() {
    ending_.store(true);
    wake_.release();
    thread_.join();
  }
  RealTimeCourier(const RealTimeCourier&) = delete;
  RealTimeCourier& operator=(const RealTimeCourier&) = delete;

  // One sending thread at a time. False when the inbox is full: the item is dropped, counted
  // and (given as an rvalue) left as it was.
  template <class U>
  bool send(U&& item) {
    if (!inbox_.push(std::forward<U>(item))) return false;
    wake_.release();
    return true;
  }

  // Items dropped because the inbox was full.
  std::int64_t dropped() const noexcept { return inbox_.dropped(); }
  // Items sent and not yet handed over: from the handler, whether a newer item waits behind the
  // one it holds.
  std::size_t waiting() const noexcept { return inbox_.size(); }

 private:
  void run() {
    for (;;) {
      wake_.acquire();
      const bool ending = ending_.load();
      while (std::optional<T> item = inbox_.pop()) handler_(*item);
      if (ending) return;
    }
  }

  RealTimeInbox<T> inbox_;
  Handler handler_;
  std::counting_semaphore<> wake_{0};
  std::atomic<bool> ending_{false};
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace Platform
