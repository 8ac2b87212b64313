#pragma once

#include <pthread.h>

namespace Platform {

// A small lock for state that a real-time thread shares with the control side. It is a
// priority-inheritance mutex: a real-time thread waiting for it lends its priority to the
// holder, so a normal thread holding it cannot keep the real-time thread waiting for long.
// The rule for callers: sections under this lock copy or exchange a few words and never
// allocate, free, log or call out; a real-time thread either takes it only for such a section
// or uses `try_lock` and moves on when it is taken.
//
// Meets the standard Lockable requirements, so std::lock_guard and std::unique_lock work.
class UnfairLock {
 public:
  UnfairLock();
  ~UnfairLock();
  UnfairLock(const UnfairLock&) = delete;
  UnfairLock& operator=(const UnfairLock&) = delete;

  void lock();
  bool try_lock();
  void unlock();

 private:
  pthread_mutex_t mutex_;
};

}  // namespace Platform
