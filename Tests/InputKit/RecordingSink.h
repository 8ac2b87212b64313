#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTests {

// A sink that keeps every health it is told, with the key it came with.
class RecordingSink final : public StreamBase::InputSink {
 public:
  struct Told {
    StreamBase::InputHealth health;
    StreamBase::InputKey key;
    bool operator==(const Told&) const = default;
  };

  void video(const StreamBase::VideoFrame&, const StreamBase::InputKey&) override {}
  void still(const std::optional<StreamBase::VideoFrame>&, const StreamBase::InputKey&) override {}
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override {
    std::lock_guard lock(mutex_);
    told_.push_back({health, from});
  }

  std::vector<Told> told() const {
    std::lock_guard lock(mutex_);
    return told_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Told> told_;
};

}  // namespace InputKitTests
