#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTests {

// A sink that writes every call it receives as one line, in the order received: "video 3.5 A.0"
// (the picture's time in seconds and the key), "still 1 A.0" or "still none A.0",
// "health <case> <sentence> A.0", "blank true A.0". `before` runs at the start of every call,
// on the caller's thread, so a test can hold a delivering queue there.
class SinkLog final : public StreamBase::InputSink {
 public:
  std::function<void(const std::string& line)> before;

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override {
    std::ostringstream line;
    line << "video " << frame.time.seconds();
    add(line.str(), from);
  }
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override {
    std::ostringstream line;
    line << "still ";
    if (frame) {
      line << frame->time.seconds();
    } else {
      line << "none";
    }
    add(line.str(), from);
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override {
    add("health " + describe(health), from);
  }
  void blank(bool blanked, const StreamBase::InputKey& from) override {
    add(blanked ? "blank true" : "blank false", from);
  }

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  static std::string describe(const StreamBase::InputHealth& health) {
    using Case = StreamBase::InputHealth::Case;
    switch (health.kind()) {
      case Case::starting:
        return "starting";
      case Case::receiving:
        return "receiving";
      case Case::noSignal:
        return "noSignal " + health.reason();
      case Case::needsPermission:
        return "needsPermission";
      case Case::failed:
        return "failed " + health.reason();
    }
    return "?";
  }

 private:
  void add(const std::string& what, const StreamBase::InputKey& from) {
    const std::string line = what + " " + from.id.rawValue + "." + std::to_string(from.revision);
    if (before) before(line);
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace InputKitTests
