#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "Platform/Dispatch/TaskQueue.h"

namespace Pellora {

// A stream of signals without values and without a limit, for one reader: a signal sent while
// nobody listens waits for the reader, and each signal reaches the reader once, on the reader's
// queue, in the order sent. Safe from any thread.
class SignalQueue {
 public:
  SignalQueue() = default;
  SignalQueue(const SignalQueue&) = delete;
  SignalQueue& operator=(const SignalQueue&) = delete;

  void send();

  // From now on every signal, the waiting ones first, runs `reader` on `queue` (which must
  // outlive this stream). A later reader takes the place of an earlier one.
  void read(Platform::TaskQueue& queue, std::function<void()> reader);

 private:
  std::mutex mutex_;
  std::uint64_t waiting_ = 0;
  Platform::TaskQueue* queue_ = nullptr;
  std::shared_ptr<std::function<void()>> reader_;
};

}  // namespace Pellora
