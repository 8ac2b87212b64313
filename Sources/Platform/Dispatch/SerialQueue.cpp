/*
 * Runs the work on one thread, whose `loop` takes it from the front of `ready_`. Timed work waits
 * in `timers_`, sorted by deadline, and joins the back of `ready_` once due. `mutex_` guards both
 * containers and `stopping_`, and is released while work runs. The destructor sets the flag, wakes
 * the loop, lets it empty `ready_` and joins the thread.
 */
#include "Platform/Dispatch/SerialQueue.h"

#include "Platform/Base/Precondition.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

SerialQueue::SerialQueue(std::string label, QualityOfService quality)
    : label_(std::move(label)), quality_(quality), thread_([this] { loop(); }) {}

SerialQueue::~SerialQueue() {
  TESSARY_PRECONDITION(!isCurrent(), "a serial queue is not destroyed from its own thread");
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the loop cannot check the flag, miss the signal and then sleep for
    // good.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Timed work that never fell due is dropped; cancelling releases what it captured now
  // rather than whenever its handle goes.
  for (auto& [due, timed] : timers_) timed.token->cancel();
}

void SerialQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void SerialQueue::runAndWait(const std::function<void()>& work) {
  TESSARY_PRECONDITION(!isCurrent(), "sync is not called on the queue's own thread");
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  // Capturing locals by reference works because this call does not return before the closure has
  // set `done`.
  async([&] {
    work();
    // The signal is given with the lock held: the waiter cannot return and destroy the mutex and
    // the condition variable before the notification is made.
    std::lock_guard lock(doneMutex);
    done = true;
    doneSignal.notify_one();
  });
  std::unique_lock lock(doneMutex);
  doneSignal.wait(lock, [&] { return done; });
}

MediaTime SerialQueue::now() const { return HostClock::now(); }

ScheduledWork SerialQueue::after(double seconds, std::function<void()> work) {
  Timed timed = Timed::once(seconds, std::move(work));
  // The handle takes its share of the token before the entry is moved away.
  ScheduledWork handle(timed.token);
  schedule(std::move(timed));
  return handle;
}

RepeatingTimer SerialQueue::repeating(double interval, std::function<void()> work) {
  Timed timed = Timed::every(interval, std::move(work));
  RepeatingTimer handle(timed.token);
  schedule(std::move(timed));
  return handle;
}

void SerialQueue::schedule(Timed timed) {
  std::shared_ptr<WorkToken> dropped;
  {
    std::lock_guard lock(mutex_);
    // Once stopping, the loop moves no more timers into `ready_`, so an entry added now would
    // never run.
    if (stopping_) {
      dropped = timed.token;  // dropped like the other timed work
    } else {
      const Clock::time_point due = timed.due();
      timers_.emplace(due, std::move(timed));
    }
  }
  // Cancelling waits on the work's own lock, which is never taken under the queue's lock.
  if (dropped) {
    dropped->cancel();
  } else {
    wake_.notify_one();
  }
}

void SerialQueue::runTimed(const Timed& timed) {
  // A repeating entry goes back only after its run, so one timer never has two runs waiting.
  if (timed.token->run(timed.repeats())) schedule(timed.following(Clock::now()));
}

void SerialQueue::loop() {
  nameCurrentThread(label_);
  applyToCurrentThread(quality_);
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!stopping_) {
      const Clock::time_point now = Clock::now();
      while (!timers_.empty() && timers_.begin()->first <= now) {
        Timed timed = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        ready_.push_back([this, timed = std::move(timed)] { runTimed(timed); });
      }
    }
    if (!ready_.empty()) {
      std::function<void()> work = std::move(ready_.front());
      ready_.pop_front();
      lock.unlock();
      work();
      work = nullptr;  // what it captured goes before the lock is taken again
      lock.lock();
      // Goes back to the top so that timers which fell due during the work are queued before the
      // next piece is taken.
      continue;
    }
    if (stopping_) return;
    if (timers_.empty()) {
      wake_.wait(lock);
    } else {
      // An early or spurious wake only goes round the loop again, which checks everything afresh.
      wake_.wait_until(lock, timers_.begin()->first);
    }
  }
}

}  // namespace Platform
