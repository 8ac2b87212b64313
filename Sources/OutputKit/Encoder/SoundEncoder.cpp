#include "OutputKit/Encoder/SoundEncoder.h"

#include <algorithm>
#include <cmath>

#include "Platform/Codec/AacEncoder.h"

namespace OutputKit {

namespace {

using StreamBase::AudioBlock;

}  // namespace

SoundEncoder::SoundEncoder(std::unique_ptr<Platform::AacEncoder> encoder)
    : encoder_(std::move(encoder)) {}

SoundEncoder::~SoundEncoder() = default;

std::unique_ptr<SoundEncoder> SoundEncoder::make(std::int64_t bitRate) {
  auto encoder =
      Platform::AacEncoder::make({bitRate, AudioBlock::sampleRate, AudioBlock::channels});
  if (!encoder || (*encoder)->frameSize() != packetFrames) return nullptr;
  return std::unique_ptr<SoundEncoder>(new SoundEncoder(std::move(*encoder)));
}

int SoundEncoder::padding() const { return encoder_->initialPadding(); }

std::vector<StreamPacket> SoundEncoder::encode(const AudioBlock& block) {
  std::vector<StreamPacket> packets;
  if (!start_) {
    start_ = block.time;
  } else {
    const Platform::MediaTime expected =
        start_->advanced(static_cast<double>(framesIn_) / AudioBlock::sampleRate);
    const double gap = block.time.seconds(expected);
    const double behind = gap * AudioBlock::cadence.frames / AudioBlock::cadence.per;
    // A block that begins a whole block or more before where the sound stands cannot be heard
    // at its own time: encoded anyway, it would push all later sound late against the pictures.
    // Smaller overlaps go in, as filling waits for half a block: no block is dropped and then
    // made up again.
    if (behind <= -1) {
      ++lateBlocks_;
      return packets;
    }
    const double blocks = std::round(behind);
    if (blocks >= 1) {
      const auto fill = static_cast<std::int64_t>(std::min<double>(blocks, largestFill));
      filledBlocks_ += fill;
      static const AudioBlock::Samples silence{};
      for (std::int64_t i = 0; i < fill; ++i) feed(silence, packets);
    }
  }
  AudioBlock::Samples samples = block.samples;
  // FFmpeg's AAC encoder refuses a frame holding a sample that is not a number or infinite;
  // one such sample must not cost a packet.
  for (float& sample : samples) {
    if (!std::isfinite(sample)) sample = 0;
  }
  feed(samples, packets);
  return packets;
}

// A failure of the encoder costs the packets of that frame only: the packets made before it are
// kept, and the time line, which follows the encoder's own packet times, stays whole.
void SoundEncoder::feed(const AudioBlock::Samples& samples, std::vector<StreamPacket>& packets) {
  std::vector<Platform::EncodedPacket> encoded;
  (void)encoder_->append(samples, encoded);
  framesIn_ += AudioBlock::frames;
  for (Platform::EncodedPacket& packet : encoded) {
    // Packet times count sample frames from the first one given, less the padding.
    const Platform::MediaTime time =
        start_->advanced(static_cast<double>(packet.pts) / AudioBlock::sampleRate);
    packets.push_back(
        StreamPacket{StreamPacket::Kind::audio(), shareBytes(std::move(packet.bytes)), time});
  }
}

}  // namespace OutputKit
