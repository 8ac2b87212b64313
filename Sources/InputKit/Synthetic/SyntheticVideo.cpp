/*
 * Makes grey test pictures on a ticker's beat. `start` queues the work that keeps the sink and
 * starts the ticker; each tick then crosses to the queue, where `step` fills a pooled buffer,
 * stamps it and hands it to the sink, followed by the health. Sink, signal and health are touched
 * on that one queue, so they need no lock.
 */
#include "InputKit/Synthetic/SyntheticVideo.h"

#include <cstring>
#include <utility>

#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "InputKit/Contract/Pictures.h"
#include "Platform/Base/Precondition.h"

namespace InputKit {

namespace {

std::unique_ptr<Platform::PixelBufferPool> poolFor(const StreamBase::CanvasSize& size) {
  auto pool = Pictures::pool(size.width, size.height, Platform::PixelFormat::yuv420VideoRange,
                             SyntheticVideo::poolMinimum);
  TESSARY_PRECONDITION(pool != nullptr, "the test picture needs a size that can be pooled");
  return pool;
}

}  // namespace

// `key_` is declared before `queue_` and so is set first: the label reads the member, since the
// `key` argument has been moved from by then.
SyntheticVideo::SyntheticVideo(StreamBase::InputKey key, std::shared_ptr<StreamBase::Ticker> ticker,
                               StreamBase::FrameCadence cadence, StreamBase::CanvasSize size)
    : key_(std::move(key)),
      ticker_(std::move(ticker)),
      cadence_(cadence),
      size_(size),
      pool_(poolFor(size)),
      queue_(std::make_unique<Platform::SerialQueue>(
          inputLabel("synthetic", key_), Platform::QualityOfService::userInteractive)) {}

SyntheticVideo::~SyntheticVideo() {
  ticker_->stop();
  releaseQueue(queue_);
}

StreamBase::InputTraits SyntheticVideo::traits() const {
  return {.video = true,
          .audio = false,
          .alpha = false,
          .playable = false,
          .pageable = false,
          .browsable = false,
          .needsPermission = std::nullopt,
          .maxFrameInterval = cadence_.interval(),
          .producesOnMain = false};
}

void SyntheticVideo::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  perform(
      *queue_,
      [weak = weak_from_this(), sink = std::move(sink)]() mutable {
        if (const auto self = weak.lock()) self->startOnQueue(std::move(sink));
      },
      std::move(done));
}

void SyntheticVideo::startOnQueue(std::shared_ptr<StreamBase::InputSink> sink) {
  if (sink_) return;
  sink_ = std::move(sink);
  said_.tell(StreamBase::InputHealth::starting(), sink_.get(), key_);
  ticker_->start(cadence_,
                 [weak = weak_from_this()](std::int64_t frame, const Platform::MediaTime& time) {
                   const std::shared_ptr<SyntheticVideo> self = weak.lock();
                   if (!self) return;
                   // Waiting here lets the step borrow `time` by reference, and the strong `self`
                   // keeps the object alive until it returns.
                   self->queue_->sync([&self, frame, &time] { self->step(frame, time); });
                 });
}

void SyntheticVideo::stop(Done done) {
  ticker_->stop();
  perform(
      *queue_,
      [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        self->sink_.reset();
        // With the health forgotten, a later start tells `starting` afresh; `order_` is kept
        // across the stop.
        self->said_ = HealthSaid{};
      },
      std::move(done));
}

void SyntheticVideo::signal(bool on) {
  queue_->sync([this, on] {
    hasSignal_ = on;
    if (!on) said_.tell(StreamBase::InputHealth::noSignal(lost), sink_.get(), key_);
  });
}

void SyntheticVideo::step(std::int64_t frame, const Platform::MediaTime& time) {
  if (!sink_ || !hasSignal_) return;
  const Platform::PixelBuffer::Ref picture = Pictures::buffer(*pool_);
  // Without a buffer this tick is dropped and the sink is told nothing; the grey follows the
  // ticker's frame number, not the pictures sent.
  if (!picture) return;
  // Frame 0 gives 16, frame 219 gives 235 and frame 220 is back at 16.
  const auto luma = static_cast<int>(frame % 220 + 16);
  for (int index = 0; index < picture->planeCount(); ++index) {
    const Platform::PixelPlane& plane = picture->plane(index);
    // Plane 0 is the luma; 128 in the chroma means no colour. Whole rows are filled, padding
    // included.
    std::memset(plane.data, index == 0 ? luma : 128,
                plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  sink_->video({picture, order_.stamp(time)}, key_);
  said_.tell(StreamBase::InputHealth::receiving(), sink_.get(), key_);
}

}  // namespace InputKit
