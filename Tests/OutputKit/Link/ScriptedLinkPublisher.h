// Scripted stand-ins for what a stream link connects and watches with: publishing attempts the
// test ends, counts bytes for and reads back, and a network path the test turns on and off.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "OutputKit/Stream/LinkPublisher.h"
#include "Platform/Net/PathMonitor.h"

namespace OutputKit {

// One attempt as the test sees it.
struct ScriptedAttempt {
  struct Sent {
    RTMPMessage::Kind kind;
    Bytes body;
    std::uint32_t timestamp;
  };

  PublisherRequest request;
  RTMPPublisher::EventHandler onEvent;
  bool started = false;
  bool closed = false;
  bool cut = false;
  bool publishing = false;
  std::int64_t waiting = 0;
  std::int64_t handed = 0;
  std::vector<Sent> sent;

  // The server grants publishing.
  void publish();
  // The attempt ends so.
  void end(RTMPPublisher::End end);
};

class ScriptedLinkPublisher final : public LinkPublisher {
 public:
  explicit ScriptedLinkPublisher(std::shared_ptr<ScriptedAttempt> attempt)
      : attempt_(std::move(attempt)) {}

  void start() override { attempt_->started = true; }
  void close() override;
  void cut() override;
  bool isPublishing() const override { return attempt_->publishing; }
  bool send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) override;
  std::int64_t waitingBytes() const override { return attempt_->waiting; }
  std::int64_t handedBytes() const override { return attempt_->handed; }

 private:
  std::shared_ptr<ScriptedAttempt> attempt_;
};

// Every attempt a link made, in order.
class ScriptedAttempts {
 public:
  LinkPublishers publishers();
  std::size_t count() const { return attempts_.size(); }
  ScriptedAttempt& last() { return *attempts_.back(); }
  ScriptedAttempt& operator[](std::size_t n) { return *attempts_.at(n); }

 private:
  std::vector<std::shared_ptr<ScriptedAttempt>> attempts_;
};

// A network path the test turns on and off; each change is told on the monitor's queue.
class ScriptedPath {
 public:
  Platform::PathMonitors monitors();
  void set(bool satisfied);
  int started = 0;
  int cancelled = 0;

 private:
  class Monitor;
  Platform::TaskQueue* queue_ = nullptr;
  Platform::PathMonitor::Update update_;
  bool live_ = false;
};

}  // namespace OutputKit
