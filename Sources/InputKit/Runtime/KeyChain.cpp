/*
 * Runs queued pieces of work one at a time. A piece's Done goes through the main queue to
 * finished, which starts the next piece, so the counters, the deque and the waiters need no lock.
 */
#include "InputKit/Runtime/KeyChain.h"

#include <atomic>
#include <utility>

#include "Platform/Base/Precondition.h"

namespace InputKit {

std::shared_ptr<KeyChain> KeyChain::make(Platform::MainQueue& main) {
  return std::shared_ptr<KeyChain>(new KeyChain(main));
}

void KeyChain::after(Piece piece) {
  pending_.push_back(std::move(piece));
  ++queued_;
  if (!running_) runNext();
}

void KeyChain::whenQueuedHaveRun(Done done) {
  if (isIdle()) {
    done();
    return;
  }
  // The mark is the count queued at this moment: with 3 queued and 1 finished, the waiter is
  // released when the third finishes, whatever is queued afterwards.
  waiters_.push_back({queued_, std::move(done)});
}

void KeyChain::runNext() {
  if (pending_.empty()) return;
  running_ = true;
  Piece piece = std::move(pending_.front());
  pending_.pop_front();
  // The chain lives until its last piece has told it; a piece that tells twice is a fault.
  auto told = std::make_shared<std::atomic<bool>>(false);
  piece([self = shared_from_this(), told] {
    TESSARY_PRECONDITION(!told->exchange(true), "a piece of work tells that it is done once");
    self->main_.async([self] { self->finished(); });
  });
}

void KeyChain::finished() {
  running_ = false;
  ++finished_;
  // Ready waiters are taken out before any is called, because a done may call whenQueuedHaveRun
  // and change waiters_ during the walk.
  std::vector<Waiter> ready;
  for (auto waiter = waiters_.begin(); waiter != waiters_.end();) {
    if (waiter->until <= finished_) {
      ready.push_back(std::move(*waiter));
      waiter = waiters_.erase(waiter);
    } else {
      ++waiter;
    }
  }
  runNext();
  for (Waiter& waiter : ready) waiter.done();
}

}  // namespace InputKit
