#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/RealTime/LastReferences.h"

namespace Platform {

// What a holder has let go of while others still hold it, a real-time thread among them: kept
// until the holder's reference is the last, so that the object is freed on the holder's side and
// never by the real-time thread's release. Used only off real-time threads, by any number of
// them at once.
template <class T>
class RetiredReferences {
 public:
  using Shared = std::shared_ptr<T>;

  // Keeps each pointer of `gone` that others still hold and that `needsKeeping`; the
  // others stay in `gone`, for the caller to let go of. Then lets go of what only this holds now.
  template <class Range, class Predicate>
  void retire(Range& gone, Predicate needsKeeping) {
    std::vector<Shared> released;  // let go last, after the guard
    const std::lock_guard guard(lock_);
    for (Shared& each : gone) {
      if (each && each.use_count() > 1 && needsKeeping(each)) kept_.push_back(std::move(each));
    }
    takeLastReferences(kept_, released);
  }

  // Lets go of every kept pointer that only this holds now.
  void sweep() {
    std::vector<Shared> released;
    const std::lock_guard guard(lock_);
    takeLastReferences(kept_, released);
  }

 private:
  std::mutex lock_;
  std::vector<Shared> kept_;
};

}  // namespace Platform
