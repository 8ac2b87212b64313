/*
 * Runs test pictures through one encoder and counts the outcomes. The caller's thread reserves a
 * place and sends the picture; the courier's thread encodes it, and the encoder's answer frees the
 * place. Finishing travels through the same inbox, behind the pictures already sent.
 */
#include "OutputKit/Encoder/EncoderLoad.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "OutputKit/Stream/StreamPlan.h"
#include "StreamBase/FrameCadence.h"

namespace OutputKit {

int EncoderLoad::waitLimit() {
  return std::max(1, static_cast<int>(std::round(StreamPlan::encoderBacklogSeconds /
                                                 StreamBase::FrameCadence::fps30.interval())));
}

// The inbox has room for every waiting picture and one request to finish, so sending never
// fails.
EncoderLoad::EncoderLoad(OutputSize size, Hooks hooks)
    : size_(size),
      hooks_(std::move(hooks)),
      courier_("Tessary encoder load", static_cast<std::size_t>(waitLimit()) + 1,
               [this](Work& work) { run(work); }) {}

EncoderLoad::~EncoderLoad() = default;

void EncoderLoad::video(const StreamBase::VideoFrame& frame) {
  const Platform::RealTimeLock::Hold lock(lock_);
  if (waiting_ >= waitLimit()) {
    ++counts_.dropped;
    return;
  }
  // The place is taken before the picture is sent and under the same lock, so an answer cannot
  // lower the count first.
  ++waiting_;
  courier_.send(Work{frame, nullptr});
}

void EncoderLoad::audio(const StreamBase::AudioBlock&) {}

EncoderLoad::Counts EncoderLoad::status() const {
  const Platform::RealTimeLock::Hold lock(lock_);
  return counts_;
}

void EncoderLoad::finish() {
  std::lock_guard one(finishing_);
  Finishing finishing;
  {
    const Platform::RealTimeLock::Hold lock(lock_);
    courier_.send(Work{{}, &finishing});
  }
  // The request points to an object on this stack, so this call must not return before the load's
  // thread has released it.
  finishing.done.acquire();
}

void EncoderLoad::run(Work& work) {
  if (work.finishing == nullptr) return encode(work.frame);
  // Completing answers every picture still pending, so the counts are settled before the waiting
  // caller wakes.
  if (encoder_) encoder_->complete();
  encoder_.reset();
  work.finishing->done.release();
}

void EncoderLoad::encode(const StreamBase::VideoFrame& frame) {
  if (hooks_.beforeEncode) hooks_.beforeEncode();
  if (!encoder_) {
    const StreamBase::CanvasSize size =
        StreamPlan::size(frame.width(), frame.height(), size_.size());
    auto made = VideoEncoder::make(size, size_.bitRate(),
                                   [this](auto packet, auto) { answered(packet.has_value()); });
    {
      const Platform::RealTimeLock::Hold lock(lock_);
      counts_.usesHardware = made && (*made)->usesHardware();
      // No encoder will answer this picture, so its place is given back here. It counts as neither
      // encoded nor dropped, and the next picture tries to make an encoder again.
      if (!made) --waiting_;
    }
    if (!made) return;
    encoder_ = std::move(*made);
    if (hooks_.made) hooks_.made(*encoder_);
  }
  // Called without the lock, because the encoder may answer during this call and `answered` takes
  // it.
  encoder_->encode(frame, false);
}

void EncoderLoad::answered(bool withPacket) {
  const Platform::RealTimeLock::Hold lock(lock_);
  --waiting_;
  if (withPacket) ++counts_.encoded;
}

}  // namespace OutputKit
