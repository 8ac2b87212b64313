#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "Support/PassThroughFileSystem.h"

namespace TestSupport {

// The machine's file system, except that the flush of every file whose name ends with the
// given text is held until the test lets it go, as a slow disk holds the flush of a copy of
// gigabytes. A hold lasts at most `holdLimit`, so that a test that fails does not hang.
class SlowedFileSystem final : public PassThroughFileSystem {
 public:
  static constexpr std::chrono::seconds holdLimit{60};

  explicit SlowedFileSystem(std::string ending) : ending_(std::move(ending)) {}

  // Waits until a flush is being held, at most `holdLimit`; whether one is.
  bool waitUntilHeld() {
    std::unique_lock hold(lock_);
    return changed_.wait_for(hold, holdLimit, [this] { return holding_ > 0; });
  }
  // Whether a flush is being held now.
  bool isHolding() {
    std::lock_guard hold(lock_);
    return holding_ > 0;
  }
  // Lets the held flushes and every later one through.
  void release() {
    std::lock_guard hold(lock_);
    released_ = true;
    changed_.notify_all();
  }
  // How many flushes were held.
  int held() {
    std::lock_guard hold(lock_);
    return held_;
  }

  Platform::Expected<int> open(const std::filesystem::path& path, int flags,
                               mode_t mode) override {
    Platform::Expected<int> opened = real().open(path, flags, mode);
    if (opened && path.filename().string().ends_with(ending_)) {
      std::lock_guard hold(lock_);
      slowed_.insert(*opened);
    }
    return opened;
  }
  Platform::Expected<void> flush(int descriptor) override {
    {
      std::unique_lock hold(lock_);
      if (slowed_.contains(descriptor) && !released_) {
        ++held_;
        ++holding_;
        changed_.notify_all();
        changed_.wait_for(hold, holdLimit, [this] { return released_; });
        --holding_;
      }
    }
    return real().flush(descriptor);
  }
  Platform::Expected<void> close(int descriptor) override {
    {
      std::lock_guard hold(lock_);
      slowed_.erase(descriptor);
    }
    return real().close(descriptor);
  }

 private:
  const std::string ending_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::set<int> slowed_;
  bool released_ = false;
  int holding_ = 0;
  int held_ = 0;
};

}  // namespace TestSupport
