#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Dispatch/TimedWork.h"
#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// One thread of its own that runs the work handed to it one piece at a time, in the order it
// was handed over (timed work in the order it falls due). Its label, "Tessary …", is kept whole
// for logs; the system sees the label cut to 15 bytes as the thread's name.
//
// Destroying the queue runs the work already handed over with `async` or `sync` (and what that
// work hands over in turn), drops timed work whose time has not come, then joins the thread.
// It must not be destroyed from its own thread.
class SerialQueue final : public TaskQueue {
 public:
  explicit SerialQueue(std::string label, QualityOfService quality = QualityOfService::utility);
  ~SerialQueue() override;
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& label() const { return label_; }

  // Whether the calling thread is this queue's thread.
  bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

  void async(std::function<void()> work) override;

  // Runs the work on the queue after what was handed over before it and returns its result.
  // Must not be called from the queue's own thread (it would wait for itself; the program
  // stops instead).
  template <typename Work>
  std::invoke_result_t<Work&> sync(Work&& work) {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
      runAndWait([&work] { work(); });
    } else {
      std::optional<Result> result;
      runAndWait([&work, &result] { result.emplace(work()); });
      return std::move(*result);
    }
  }

  // Runs the work once, `seconds` from now (finite, 0 or more; the program stops otherwise).
  ScheduledWork after(double seconds, std::function<void()> work) override;

  // The host clock (`HostClock`), which the queue's timers follow.
  MediaTime now() const override;

  // Runs the work every `interval` seconds (finite, above 0), first one interval from now.
  // Deadlines are counted from the start, so they do not drift; when the queue was busy past
  // several deadlines the timer runs once and goes on at the next deadline still ahead.
  RepeatingTimer repeating(double interval, std::function<void()> work);

 private:
  using Clock = TimedWork::Clock;
  using Timed = TimedWork;

  void runAndWait(const std::function<void()>& work);
  void schedule(Timed timed);
  void runTimed(const Timed& timed);
  void loop();

  const std::string label_;
  const QualityOfService quality_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> ready_;
  std::multimap<Clock::time_point, Timed> timers_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace Platform
