/*
 * Moves calls from the producer's thread to one serial queue that calls the wrapped sink. Pictures
 * go through a single slot guarded by the lock, where a newer one replaces the one waiting; other
 * notices are queued whole.
 */
#include "InputKit/Runtime/DeliveredSink.h"

#include <mutex>
#include <utility>

#include "InputKit/Contract/Perform.h"
#include "Platform/Base/Precondition.h"

namespace InputKit {

DeliveredSink::DeliveredSink(std::shared_ptr<StreamBase::InputSink> sink,
                             const StreamBase::InputKey& key, std::string label)
    : sink_(std::move(sink)),
      queue_(std::move(label), Platform::QualityOfService::userInteractive) {
  (void)key;
  TESSARY_PRECONDITION(sink_ != nullptr, "a delivered sink hands its calls to a sink");
}

void DeliveredSink::video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) {
  // Copies are made before the lock and the replaced picture is let go after it, so the lock
  // only swaps.
  std::optional<StreamBase::VideoFrame> incoming = frame;
  std::optional<StreamBase::InputKey> incomingKey = from;
  bool alreadyWaiting = false;
  {
    std::lock_guard lock(lock_);
    std::swap(frame_, incoming);
    std::swap(key_, incomingKey);
    alreadyWaiting = std::exchange(waiting_, true);
  }
  // One queued `deliver` serves whatever the slot holds when it runs. If picture A, a health
  // notice and picture B come before the queue runs, the sink gets B, then the health, and A is
  // dropped.
  if (!alreadyWaiting) queue_.async([this] { deliver(); });
}

void DeliveredSink::deliver() {
  std::optional<StreamBase::VideoFrame> frame;
  std::optional<StreamBase::InputKey> key;
  {
    std::lock_guard lock(lock_);
    std::swap(frame, frame_);
    std::swap(key, key_);
    // Cleared in the same locked step that empties the slot, so a picture arriving afterwards
    // queues a new delivery instead of being stranded.
    waiting_ = false;
  }
  if (frame && key) sink_->video(*frame, *key);
}

void DeliveredSink::still(const std::optional<StreamBase::VideoFrame>& frame,
                          const StreamBase::InputKey& from) {
  queue_.async([this, frame, from] { sink_->still(frame, from); });
}

void DeliveredSink::health(const StreamBase::InputHealth& health,
                           const StreamBase::InputKey& from) {
  queue_.async([this, health, from] { sink_->health(health, from); });
}

void DeliveredSink::blank(bool blanked, const StreamBase::InputKey& from) {
  queue_.async([this, blanked, from] { sink_->blank(blanked, from); });
}

// The empty step has no work of its own; its place in the queue, behind earlier calls, is what
// makes `done` come last.
void DeliveredSink::finish(Done done) {
  perform(
      queue_, [] {}, std::move(done));
}

}  // namespace InputKit
