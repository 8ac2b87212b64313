#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/ProgramSink.h"

namespace OutputKitTests {

// A picture whose time is its number in a run of pictures, and a sound block likewise.
inline StreamBase::VideoFrame picture(
    std::int64_t number, const Platform::PixelBuffer::Ref& pixels = Platform::PixelBuffer::make(
                             16, 16, StreamBase::VideoFrame::pictureFormat)) {
  return StreamBase::VideoFrame{pixels, Platform::MediaTime::make(number, 30)};
}

inline StreamBase::AudioBlock block(std::int64_t number) {
  return StreamBase::AudioBlock::silence(Platform::MediaTime::make(number, 100));
}

// Counts what it is given and hands each picture to a test's own function, if any.
class CountingSink : public StreamBase::ProgramSink {
 public:
  void video(const StreamBase::VideoFrame& frame) override {
    pictures.fetch_add(1);
    lastPicture.store(frame.time.value);
    if (onVideo) onVideo(frame);
  }
  void audio(const StreamBase::AudioBlock& block) override {
    blocks.fetch_add(1);
    lastBlock.store(block.time.value);
  }

  std::atomic<std::int64_t> pictures{0};
  std::atomic<std::int64_t> blocks{0};
  std::atomic<std::int64_t> lastPicture{-1};
  std::atomic<std::int64_t> lastBlock{-1};
  std::function<void(const StreamBase::VideoFrame&)> onVideo;
};

}  // namespace OutputKitTests
