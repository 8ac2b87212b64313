/*
 * Picks one channel or a neighbouring pair out of interleaved device buffers and writes it, timed,
 * to a ring. `channels` settles beforehand where the chosen channels lie, and `capture` uses those
 * positions on each callback. It takes the latency off the callback's time, then gathers the
 * samples piece by piece in a scratch buffer made by the constructor. That buffer is shared
 * between calls, so two captures on one tap must not overlap.
 */
#include "InputKit/Adapters/SoundDevice/SoundTap.h"

#include <algorithm>

namespace InputKit {

namespace {

// Room for the longest piece as a pair, two samples to a frame: 32,768 floats.
constexpr std::size_t scratchSamples = 2 * SoundTap::longestPiece;

// Walks the buffers, counting the channels passed. With buffers of 2 and 4 channels, number 4
// passes the first two and lies in buffer 1 at offset 4 - 1 - 2 = 1, stride 4.
std::optional<SoundTap::Channel> find(const std::vector<int>& buffers, std::int64_t number) {
  if (number < 1) return std::nullopt;
  std::int64_t before = 0;
  for (std::size_t b = 0; b < buffers.size(); ++b) {
    // A negative count is taken as no channels, so it cannot shift the numbering.
    const std::int64_t count = std::max(buffers[b], 0);
    if (number <= before + count) {
      return SoundTap::Channel{static_cast<int>(b), static_cast<int>(number - 1 - before),
                               static_cast<int>(count)};
    }
    before += count;
  }
  return std::nullopt;
}

// The whole frames of one channel's buffer; none when the callback lacks it.
std::optional<std::int64_t> framesOf(std::span<const SoundTap::Buffer> buffers,
                                     const SoundTap::Channel& channel) {
  if (static_cast<std::size_t>(channel.buffer) >= buffers.size()) return std::nullopt;
  const SoundTap::Buffer& buffer = buffers[static_cast<std::size_t>(channel.buffer)];
  if (buffer.data == nullptr) return std::nullopt;
  // The division drops an incomplete last frame: 1,030 bytes at stride 2 hold 128 frames of 8
  // bytes.
  return static_cast<std::int64_t>(buffer.bytes / (sizeof(float) * channel.stride));
}

}  // namespace

SoundTap::SoundTap(std::shared_ptr<SoundKit::SoundRing> ring, Channel left,
                   std::optional<Channel> right, std::uint64_t latency,
                   Platform::AtomicCount& deliveries)
    : ring_(std::move(ring)),
      left_(left),
      right_(right),
      latency_(latency),
      deliveries_(deliveries),
      scratch_(new float[scratchSamples]()) {}

std::optional<SoundTap::Choice> SoundTap::channels(const std::vector<int>& buffers,
                                                   SoundChannels chosen) {
  const std::optional<Channel> left = find(buffers, chosen.channel);
  if (!left) return std::nullopt;
  if (chosen.kind == SoundChannels::Case::mono) return Choice{*left, std::nullopt};
  // The right channel is the next number and may lie in the next buffer. Widening before adding 1
  // keeps the largest int from overflowing.
  const std::optional<Channel> right = find(buffers, static_cast<std::int64_t>(chosen.channel) + 1);
  if (!right) return std::nullopt;
  return Choice{*left, right};
}

void SoundTap::capture(std::span<const Buffer> buffers, const Stamp& stamp) {
  deliveries_.raise(1);
  if (!stamp.hostTimeValid) return;
  const std::optional<std::int64_t> leftFrames = framesOf(buffers, left_);
  if (!leftFrames) return;
  std::int64_t frames = *leftFrames;
  // Without its own buffer the right side repeats the left one; with a shorter one the copy
  // stops where either buffer ends.
  Channel right = left_;
  const float* rightData = buffers[static_cast<std::size_t>(left_.buffer)].data;
  if (right_) {
    if (const std::optional<std::int64_t> rightFrames = framesOf(buffers, *right_)) {
      right = *right_;
      rightData = buffers[static_cast<std::size_t>(right_->buffer)].data;
      frames = std::min(frames, *rightFrames);
    }
  }
  const float* leftData = buffers[static_cast<std::size_t>(left_.buffer)].data;
  // Unsigned subtraction would wrap round to a huge time, so a latency longer than the host time
  // gives 0.
  const std::uint64_t entered = stamp.hostTime > latency_ ? stamp.hostTime - latency_ : 0;
  const double rate = ring_->format.sampleRate;
  // 40,000 frames go out as pieces of 16,384, 16,384 and 7,232.
  for (std::int64_t done = 0; done < frames; done += longestPiece) {
    const std::int64_t n = std::min(longestPiece, frames - done);
    float* into = scratch_.get();
    const float* from = leftData + left_.offset + done * left_.stride;
    // Tests the configured pair, not whether its buffer came, so a ring of two channels still gets
    // two samples per frame.
    if (right_) {
      const float* other = rightData + right.offset + done * right.stride;
      for (std::int64_t i = 0; i < n; ++i) {
        into[2 * i] = from[i * left_.stride];
        into[2 * i + 1] = other[i * right.stride];
      }
    } else {
      for (std::int64_t i = 0; i < n; ++i) into[i] = from[i * left_.stride];
    }
    // Worked out from all frames done, so rounding does not build up: at 48,000 Hz the second
    // piece starts 341,333,333 ns after the first.
    const auto offset = static_cast<std::uint64_t>(static_cast<double>(done) * 1e9 / rate);
    const auto at = Platform::MediaTime::make(static_cast<std::int64_t>(entered + offset),
                                              Platform::MediaTime::nanosecondTimescale);
    ring_->write(std::span<const float>(into, static_cast<std::size_t>(right_ ? 2 * n : n)), at);
  }
}

}  // namespace InputKit
