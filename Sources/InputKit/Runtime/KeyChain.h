#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "InputKit/Contract/Done.h"
#include "Platform/Dispatch/MainQueue.h"

namespace InputKit {

// One key's chain of work: the pieces run one after the other in the order they were queued,
// each on the main queue once the one before it has called its `Done`, so a start never
// overtakes the stop queued before it. Pieces of different chains run independently. Used on
// the main queue only; the `Done`s may come from any thread.
class KeyChain : public std::enable_shared_from_this<KeyChain> {
 public:
  using Piece = std::function<void(Done done)>;

  static std::shared_ptr<KeyChain> make(Platform::MainQueue& main);

  // Queues the piece; it starts at once (on the calling turn) when the chain is idle.
  void after(Piece piece);

  // Calls `done` on the main queue once every piece queued so far has finished; at once when
  // none is left.
  void whenQueuedHaveRun(Done done);

  bool isIdle() const { return finished_ == queued_; }

 private:
  explicit KeyChain(Platform::MainQueue& main) : main_(main) {}
  void runNext();
  void finished();

  struct Waiter {
    std::int64_t until;
    Done done;
  };

  Platform::MainQueue& main_;
  std::deque<Piece> pending_;
  bool running_ = false;
  std::int64_t queued_ = 0;
  std::int64_t finished_ = 0;
  std::vector<Waiter> waiters_;
};

}  // namespace InputKit
