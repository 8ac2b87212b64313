#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Dispatch/UnfairLock.h"

namespace Platform {

// Hands the newest plan from the control side to a real-time thread that reads it once per
// frame or block. Plans are immutable and shared: a read takes one reference to the current
// plan under a lock held only for that, and never allocates or frees. A new plan is boxed before
// the lock is taken, and replaced plans are released on the replacing side, outside the lock.
//
// A reader may keep what it read for as long as it likes (a frame, or until its next read): a
// replaced plan stays with the swap while any reader still holds it, and is released by a later
// `set` once none does, so the reader's release is never the last. Apart from that, the plan
// that a `set` replaced is kept until the following `set`.
//
// Any number of threads may read and set concurrently. A read sees the plan before or after a
// concurrent `set`, never a mixture, and successive reads on one thread never go back to an
// older plan. Readers stop reading before the swap is destroyed.
template <typename Plan>
class PlanSwap {
 public:
  using Shared = std::shared_ptr<const Plan>;

  explicit PlanSwap(Plan first) : current_(std::make_shared<const Plan>(std::move(first))) {}
  PlanSwap(const PlanSwap&) = delete;
  PlanSwap& operator=(const PlanSwap&) = delete;

  // The current plan. Safe on a real-time thread: one short lock section, one reference taken.
  Shared plan() const {
    std::lock_guard guard(lock_);
    return current_;
  }

  // Makes `next` the plan of every later read.
  void set(Plan next) {
    Shared box = std::make_shared<const Plan>(std::move(next));  // the only allocation
    std::vector<Shared> released;  // frees its plans when this call ends, after both locks
    std::lock_guard setting(setting_);
    {
      std::lock_guard guard(lock_);
      current_.swap(box);  // `box` now holds the plan that was current
    }
    replaced_.push_back(std::move(box));
    // Every replaced plan but the newest is released once no reader holds it. A plan that is no
    // longer current gains no readers, so a count of one means the swap alone holds it.
    for (auto each = replaced_.begin(); each + 1 < replaced_.end();) {
      if (each->use_count() == 1) {
        released.push_back(std::move(*each));
        each = replaced_.erase(each);
      } else {
        ++each;
      }
    }
  }

 private:
  mutable Platform::UnfairLock lock_;  // guards `current_`, shared with the reader
  Shared current_;
  std::mutex setting_;  // control side only: keeps concurrent setters' bookkeeping apart
  std::vector<Shared> replaced_;
};

}  // namespace Platform
