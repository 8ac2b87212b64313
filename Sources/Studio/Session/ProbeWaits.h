#pragma once

#include <functional>
#include <future>
#include <memory>

#include "OutputKit/Service/ProbeAnswer.h"
#include "Platform/Dispatch/TaskQueue.h"

namespace Studio {

// Waits for the answers of connection tests off the main queue, each on a thread of its own, so
// that a server that never answers holds up no other test, and hands each answer to the main
// queue. Letting go of the waits waits for no answer: one that comes later is dropped without
// touching the main queue, and one already handed over is dropped there.
//
// Made, used and let go of on the main queue, which outlives it.
class ProbeWaits {
 public:
  using Answered = std::function<void(const OutputKit::ProbeAnswer&)>;

  explicit ProbeWaits(Platform::TaskQueue& main);
  ~ProbeWaits();
  ProbeWaits(const ProbeWaits&) = delete;
  ProbeWaits& operator=(const ProbeWaits&) = delete;

  // Calls `answered` on the main queue with the answer when it comes, unless the waits were let
  // go of by then.
  void wait(std::future<OutputKit::ProbeAnswer> answer, Answered answered);

 private:
  struct Shared;
  // Blocks until the answer comes.
  static OutputKit::ProbeAnswer given(std::future<OutputKit::ProbeAnswer>& answer);

  const std::shared_ptr<Shared> shared_;
};

}  // namespace Studio
