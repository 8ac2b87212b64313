#pragma once

#include <mutex>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/RealTime/RealTimeSection.h"

namespace Platform {

// An `UnfairLock` that a real-time thread takes, taken only through `Hold`: whoever holds it, on
// whatever thread, is inside a real-time section named after the lock for as long. The lock's
// rule (copy or exchange a few words; never allocate, free, log or wait) is then the rule of a
// section, which the test programs check in their operator new and delete: a control-side
// section that starts to allocate or free under the lock ends every test that runs it.
class RealTimeLock {
 public:
  // `name` outlives the lock (a string literal); it names the section of every holder.
  explicit RealTimeLock(const char* name) noexcept : name_(name) {}
  RealTimeLock(const RealTimeLock&) = delete;
  RealTimeLock& operator=(const RealTimeLock&) = delete;

  // Holds the lock, inside its section, while it lives.
  class Hold {
   public:
    explicit Hold(RealTimeLock& lock) : section_(lock.name_), held_(lock.lock_) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    const RealTimeSection section_;
    const std::lock_guard<UnfairLock> held_;  // let go before the section ends
  };

 private:
  UnfairLock lock_;
  const char* const name_;
};

}  // namespace Platform
