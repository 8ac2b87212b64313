/*
 * Reads one picture file on the input's own serial queue and hands it to the sink as a still,
 * telling starting first and then receiving, or failed when no buffer comes out. start and stop
 * both go through perform on that queue, so the sink is set and cleared there without a lock.
 */
#include "InputKit/Adapters/Image/ImageInput.h"

#include <utility>

#include "InputKit/Contract/FileSentences.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "InputKit/Contract/Pictures.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

using StreamBase::InputHealth;

std::shared_ptr<ImageInput> ImageInput::make(const StreamBase::InputKey& key, Platform::Url url) {
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<ImageInput>(new ImageInput(key, std::move(url)));
}

ImageInput::ImageInput(const StreamBase::InputKey& key, Platform::Url url)
    : key_(key),
      url_(std::move(url)),
      queue_(std::make_unique<Platform::SerialQueue>(inputLabel("image", key),
                                                     Platform::QualityOfService::userInitiated)) {}

ImageInput::~ImageInput() { releaseQueue(queue_); }

StreamBase::InputTraits ImageInput::traits() const {
  StreamBase::InputTraits traits{};
  traits.video = true;
  traits.alpha = true;
  return traits;
}

void ImageInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  perform(
      *queue_,
      [self = shared_from_this(), sink = std::move(sink)]() mutable {
        self->begin(std::move(sink));
      },
      std::move(done));
}

void ImageInput::stop(Done done) {
  perform(
      *queue_, [self = shared_from_this()] { self->sink_.reset(); }, std::move(done));
}

void ImageInput::begin(std::shared_ptr<StreamBase::InputSink> sink) {
  // A start while a sink is held does nothing. The sink stays held after a failed read too, so the
  // file is read again only after a stop has cleared it.
  if (sink_) return;
  sink_ = std::move(sink);
  sink_->health(InputHealth::starting(), key_);
  const auto picture = Pictures::image(url_, longestSide);
  const auto buffer = picture ? Pictures::drawn(*picture) : nullptr;
  if (!buffer) {
    sink_->health(InputHealth::failed(FileSentences::unusable(url_, "a picture")), key_);
    return;
  }
  sink_->still(StreamBase::VideoFrame{buffer, Platform::HostClock::now()}, key_);
  sink_->health(InputHealth::receiving(), key_);
}

}  // namespace InputKit
