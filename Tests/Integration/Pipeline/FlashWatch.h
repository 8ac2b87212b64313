#pragma once

#include <memory>

#include "Integration/Pipeline/MarkerPhase.h"
#include "StreamBase/ProgramSink.h"

namespace ServiceHarness {

// Watches the finished program for the marker's flash and tells the marker's phase the time of
// each, against the whole second it marks. On the render thread: it reads a few samples of each
// picture and allocates nothing.
class FlashWatch final : public StreamBase::ProgramSink {
 public:
  explicit FlashWatch(std::shared_ptr<MarkerPhase> phase) : phase_(std::move(phase)) {}

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock&) override {}

 private:
  const std::shared_ptr<MarkerPhase> phase_;
  bool wasLit_ = false;
};

}  // namespace ServiceHarness
