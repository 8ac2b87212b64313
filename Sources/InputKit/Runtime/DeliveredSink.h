#pragma once

#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/Done.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// Lets a producer hand its pictures on without waiting for the sink behind it: the wrapped sink
// is called on a queue of its own, and at most one picture waits for it, the newest. Stills,
// health and blank notices are queued as they come, each delivered once and in order; a
// waiting picture may reach the sink before a notice that was handed over before it.
class DeliveredSink final : public StreamBase::InputSink {
 public:
  // The key is not kept (every call carries its own); the label names the delivery queue.
  DeliveredSink(std::shared_ptr<StreamBase::InputSink> sink, const StreamBase::InputKey& key,
                std::string label);

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override;
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override;
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override;
  void blank(bool blanked, const StreamBase::InputKey& from) override;

  // Calls `done` on the delivery queue once everything handed over before has been delivered.
  void finish(Done done);

 private:
  void deliver();

  std::shared_ptr<StreamBase::InputSink> sink_;
  Platform::UnfairLock lock_;
  // The slot, behind the lock.
  std::optional<StreamBase::VideoFrame> frame_;
  std::optional<StreamBase::InputKey> key_;
  bool waiting_ = false;
  Platform::SerialQueue queue_;  // last: its thread ends before the slot and the sink go
};

}  // namespace InputKit
