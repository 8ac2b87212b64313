#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Telemetry/Sending/TelemetrySender.h"

namespace TelemetryTesting {

// A sender in place of the analytics service for the client's tests: it keeps every body,
// answers with its script (then with `otherwise`), and can hold one answer until released.
class ScriptedSender final : public Telemetry::TelemetrySender {
 public:
  bool send(const std::string& body) override {
    std::unique_lock hold(mutex_);
    bodies_.push_back(body);
    changed_.notify_all();
    if (holding_) {
      entered_ = true;
      changed_.wait(hold, [this] { return !holding_; });
    }
    if (answers_.empty()) return otherwise_;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void script(std::deque<bool> answers, bool otherwise = true) {
    const std::lock_guard hold(mutex_);
    answers_ = std::move(answers);
    otherwise_ = otherwise;
  }

  // The next send waits inside until `release`.
  void holdNext() {
    const std::lock_guard hold(mutex_);
    holding_ = true;
    entered_ = false;
  }
  void waitUntilHeld() {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [this] { return entered_; });
  }
  void release() {
    const std::lock_guard hold(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

  std::vector<std::string> bodies() {
    const std::lock_guard hold(mutex_);
    return bodies_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<bool> answers_;
  bool otherwise_ = true;
  bool holding_ = false;
  bool entered_ = false;
  std::vector<std::string> bodies_;
};

}  // namespace TelemetryTesting
