#pragma once

#include <cstdint>
#include <memory>

#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Media/PixelBufferPool.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/FrameCadence.h"
#include "StreamBase/Ticker.h"

namespace InputKit {

// The test picture: an input that needs no device, file or network. Driven by its ticker, it
// delivers a flat grey picture that steps from video black (16) to video white (235) by one code
// a frame and starts again every 220 frames, and its signal can be switched off and on. Nothing
// makes one from a configuration; whoever wants a test picture builds it.
//
// Its state lives on its queue, "input.synthetic.<id>.<revision>"; each tick runs the frame
// step there while the ticker's thread waits for it. Held by `std::shared_ptr`: what it queues
// and its ticker's handler hold it weakly, and do nothing once it is gone.
class SyntheticVideo final : public Input, public std::enable_shared_from_this<SyntheticVideo> {
 public:
  // The reason told when the signal is switched off.
  static constexpr const char* lost = "The test picture has no signal.";
  // Pictures in use at once.
  static constexpr int poolMinimum = 8;

  // The pool is made here; a size no input pools (a side above `Pictures::largestSide`) stops
  // the program, since the test picture cannot run without it.
  SyntheticVideo(StreamBase::InputKey key, std::shared_ptr<StreamBase::Ticker> ticker,
                 StreamBase::FrameCadence cadence, StreamBase::CanvasSize size);
  ~SyntheticVideo() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;

  // Keeps the first sink only: a second start changes and tells nothing.
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  // Stops the ticker, then drops the sink and forgets the health told.
  void stop(Done done) override;

  // Switches the signal; off tells `noSignal` with `lost`, on tells nothing until the next
  // picture. Waits until done; not from the ticker's handler.
  void signal(bool on);

 private:
  void startOnQueue(std::shared_ptr<StreamBase::InputSink> sink);
  void step(std::int64_t frame, const Platform::MediaTime& time);

  const StreamBase::InputKey key_;
  const std::shared_ptr<StreamBase::Ticker> ticker_;
  const StreamBase::FrameCadence cadence_;
  const StreamBase::CanvasSize size_;
  const std::unique_ptr<Platform::PixelBufferPool> pool_;
  // Only on the queue:
  std::shared_ptr<StreamBase::InputSink> sink_;
  bool hasSignal_ = true;
  HealthSaid said_;
  StampOrder order_;
  // Work handed to the queue holds the test picture weakly, so it may go while work waits.
  std::unique_ptr<Platform::SerialQueue> queue_;
};

}  // namespace InputKit
