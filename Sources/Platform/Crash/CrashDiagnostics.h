#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Crash/DiagnosticPayload.h"

namespace Platform {

// Hands the diagnostic payloads about earlier runs to the subscribers: at start it turns the
// record that a crashed run left into a payload, then records this run's fatal signal into the
// same file. A subscriber receives the payloads on hand when it subscribes, and later ones on
// the thread that collects them.
class CrashDiagnostics {
 public:
  using Receiver = std::function<void(const std::vector<DiagnosticPayload>&)>;

  struct Subscriber {
    std::mutex delivering;
    Receiver receiver;  // emptied when the subscription ends
  };

  // Keeps a subscriber for as long as it lives; its end waits for a delivery in progress.
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<Subscriber> subscriber)
        : subscriber_(std::move(subscriber)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        end();
        subscriber_ = std::move(other.subscriber_);
      }
      return *this;
    }
    ~Subscription() { end(); }

   private:
    void end() {
      if (!subscriber_) return;
      const std::lock_guard guard(subscriber_->delivering);
      subscriber_->receiver = nullptr;
      subscriber_.reset();
    }

    std::shared_ptr<Subscriber> subscriber_;
  };

  // Collects the record, then installs the recorder on the same file; fails as the recorder's
  // installation does.
  Expected<void> start(const std::filesystem::path& recordFile, const std::string& appVersion);

  // Turns the record left in the file, if any, into a payload for the subscribers and deletes
  // the file; an empty or unreadable record is deleted without a payload.
  void collect(const std::filesystem::path& recordFile);

  [[nodiscard]] Subscription subscribe(Receiver receiver);

  // The process's own diagnostics.
  static CrashDiagnostics& shared();

 private:
  static void deliver(const std::shared_ptr<Subscriber>& subscriber,
                      const std::vector<DiagnosticPayload>& payloads);

  std::mutex mutex_;
  std::vector<DiagnosticPayload> collected_;
  std::vector<std::weak_ptr<Subscriber>> subscribers_;
};

}  // namespace Platform
