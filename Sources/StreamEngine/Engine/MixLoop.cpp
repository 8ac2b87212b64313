/*
 * Turns the sound ticker's ticks into render calls, one for each block time the sound engine says
 * is due since the last tick handled.
 */
#include "StreamEngine/Engine/MixLoop.h"

#include <utility>

#include "Platform/RealTime/RealTimeSection.h"
#include "StreamBase/AudioBlock.h"

namespace StreamEngine {

MixLoop::MixLoop(std::shared_ptr<SoundKit::SoundEngine> sound,
                 std::shared_ptr<StreamBase::Ticker> ticker)
    : sound_(std::move(sound)),
      ticker_(std::move(ticker)),
      self_(std::make_shared<MixLoop*>(this)) {}

MixLoop::~MixLoop() = default;

void MixLoop::start() {
  last_.reset();
  ticker_->start(
      StreamBase::AudioBlock::cadence,
      [weak = std::weak_ptr<MixLoop*>(self_)](std::int64_t index, const Platform::MediaTime& at) {
        // A tick that comes after the loop is destroyed finds the weak pointer expired and does
        // nothing.
        if (const auto self = weak.lock()) (*self)->tick(index, at);
      });
}

void MixLoop::tick(std::int64_t index, const Platform::MediaTime& at) {
  const Platform::RealTimeSection section("mix tick");
  for (const Platform::MediaTime& block : SoundKit::SoundEngine::stamps(index, at, last_)) {
    sound_->render(block);
  }
  // Set last, since the block times above are counted from the previous tick's index.
  last_ = index;
}

}  // namespace StreamEngine
