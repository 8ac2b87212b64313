/*
 * Wraps a pthread mutex with priority inheritance; an error from locking or unlocking stops the
 * program, while `try_lock` just returns false.
 */
#include "Platform/Dispatch/UnfairLock.h"

#include "Platform/Base/Precondition.h"

namespace Platform {

UnfairLock::UnfairLock() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  TESSARY_PRECONDITION(pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0,
                       "the system offers priority-inheritance mutexes");
  TESSARY_PRECONDITION(pthread_mutex_init(&mutex_, &attributes) == 0, "a lock can be made");
  // The attributes are read only while the mutex is initialised, so it keeps its protocol after
  // they are gone.
  pthread_mutexattr_destroy(&attributes);
}

UnfairLock::~UnfairLock() { pthread_mutex_destroy(&mutex_); }

void UnfairLock::lock() {
  TESSARY_PRECONDITION(pthread_mutex_lock(&mutex_) == 0, "a lock is taken by one thread at a time");
}

bool UnfairLock::try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }

void UnfairLock::unlock() {
  TESSARY_PRECONDITION(pthread_mutex_unlock(&mutex_) == 0, "only the holder releases a lock");
}

}  // namespace Platform
