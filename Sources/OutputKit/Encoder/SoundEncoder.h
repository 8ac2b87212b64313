#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "OutputKit/Encoder/StreamPacket.h"
#include "StreamBase/AudioBlock.h"

namespace Platform {
class AacEncoder;
}

namespace OutputKit {

// Turns the program sound, 10 ms blocks of 48 kHz stereo, into AAC packets of 1024 sample
// frames for live streaming (FFmpeg's own AAC encoder). The packets lie on one time line that
// starts at the first block's time: packet k is timed (1024 k − padding) / 48,000 s after it,
// where the padding is the encoder's own priming, which a decoder drops. When blocks arrive
// late, the gap is filled with whole silent blocks first (at most 1000 at a time), so the time
// line stays in step with the host clock; a block early or on time is encoded as it is.
//
// One caller at a time (the stream's sound queue).
class SoundEncoder {
 public:
  static constexpr int packetFrames = 1024;
  // The most silent blocks one gap is filled with (10 s); a longer gap takes several blocks.
  static constexpr int largestFill = 1000;

  // Nothing when the encoder cannot be made; the caller tries again later.
  static std::unique_ptr<SoundEncoder> make(std::int64_t bitRate);
  ~SoundEncoder();
  SoundEncoder(const SoundEncoder&) = delete;
  SoundEncoder& operator=(const SoundEncoder&) = delete;

  // The packets the block completes, in time order; often none (a block is shorter than a
  // packet). Samples that are not finite are encoded as 0.
  std::vector<StreamPacket> encode(const StreamBase::AudioBlock& block);

  // Silent blocks added so far to fill gaps.
  std::int64_t filledBlocks() const { return filledBlocks_; }
  // Blocks left out because they began before the sound already encoded.
  std::int64_t lateBlocks() const { return lateBlocks_; }
  // The encoder's priming, in sample frames.
  int padding() const;

 private:
  explicit SoundEncoder(std::unique_ptr<Platform::AacEncoder> encoder);
  void feed(const StreamBase::AudioBlock::Samples& samples, std::vector<StreamPacket>& packets);

  std::unique_ptr<Platform::AacEncoder> encoder_;
  std::optional<Platform::MediaTime> start_;
  std::int64_t framesIn_ = 0;  // sample frames handed to the encoder, silence included
  std::int64_t filledBlocks_ = 0;
  std::int64_t lateBlocks_ = 0;
};

}  // namespace OutputKit
