#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <tl/expected.hpp>

#include "OutputKit/Encoder/AccessUnit.h"
#include "OutputKit/Encoder/StreamPacket.h"
#include "Platform/Base/Failure.h"
#include "Platform/Codec/EncodedPacket.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/VideoFrame.h"

namespace Platform {
class H264Encoder;
class PictureScaler;
}  // namespace Platform

namespace OutputKit {

// Turns program pictures into H.264 for live streaming: one libx264 encoder of one picture
// size, set for publishing with little delay: High profile, CABAC, no B-frames, no look-ahead
// (each picture leaves the encoder as it goes in), a key frame at least every 60 pictures (two
// seconds at 30 a second), BT.709 colour. Each picture is cut into slices that `threads` of
// libx264's threads encode side by side. The encoder keeps to its bit rate, with a rate buffer
// of 1.2 seconds of it for pictures that need more than their share, and takes a new rate from
// the next picture on. Pictures of another size are scaled to the encoder's first.
//
// Every `encode` is answered through `output` at most once, on the calling thread before
// `encode` returns: with a packet, or with none (a picture the encoder dropped or could not
// take). A key frame's packet carries the decoder configuration record when its bytes differ
// from the last record handed out, so a new encoder's first key frame always carries it.
//
// `make`, `setBitRate` and `encode` run on the owner's one queue; `broken`, `lastConfiguration`,
// `size` and `usesHardware` may be read from any thread.
class VideoEncoder {
 public:
  // The libav error code of an encoder that could not be made (AVERROR(EINVAL) for a width or
  // height that is odd).
  struct Failure {
    std::int32_t status = 0;
    bool operator==(const Failure&) const = default;
  };

  // A packet or none, and the decoder configuration record when it is new (null otherwise).
  using Output = std::function<void(std::optional<StreamPacket> packet, SharedBytes configuration)>;

  // Bit rates below this never reach libx264 (at 0 it would switch to constant quality).
  static constexpr std::int64_t lowestBitRate = 100'000;
  // The rate buffer, in seconds at the bit rate.
  static constexpr double bufferSeconds = 1.2;
  static constexpr int keyframeInterval = 60;

  // libx264's threads for pictures of that size: as many as keep each at about 0.2 of a
  // processor at 30 pictures a second, so that a busy machine's scheduler seldom holds the
  // encoder behind: 2 at 720p, 4 at 1080p, 7 at 1440p, 16 at 2160p and above.
  static int threads(StreamBase::CanvasSize size);

  static tl::expected<std::unique_ptr<VideoEncoder>, Failure> make(StreamBase::CanvasSize size,
                                                                   std::int64_t bitRate,
                                                                   Output output);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The new bit rate and its rate buffer, from the next picture on (the first second after a
  // lower rate may still spend what the old buffer held); raised to `lowestBitRate`, and
  // lowered to the most libx264 can hold.
  void setBitRate(std::int64_t bitRate);
  std::int64_t bitRate() const { return bitRate_; }

  // Encodes the picture ('420v'), as a key frame when asked. The packet's time is the frame's.
  // A picture the encoder cannot take marks the encoder broken; the next is still encoded.
  void encode(const StreamBase::VideoFrame& frame, bool keyframe);

  // Answers every picture still inside the encoder, with its packet when libx264 gives one.
  // The encoder takes no picture afterwards: a later `encode` fails.
  void complete();

  // libx264 is a software encoder, and no hardware encoder is built here.
  bool usesHardware() const { return false; }
  const StreamBase::CanvasSize& size() const { return size_; }
  // Whether an encode has failed; once true, always true. The owner replaces a broken encoder.
  bool broken() const { return broken_.load(); }
  // The last decoder configuration record handed to `output`; null before the first.
  SharedBytes lastConfiguration() const;

 private:
  struct Pending {
    std::int64_t number;
    Platform::MediaTime time;
  };

  VideoEncoder(StreamBase::CanvasSize size, Output output);
  static std::int64_t heldBitRate(std::int64_t bitRate);
  // The picture at the encoder's size.
  Platform::Expected<Platform::PixelBuffer::Ref> sized(const Platform::PixelBuffer::Ref& picture);
  void answer(const std::vector<Platform::EncodedPacket>& packets);
  void answer(const Pending& pending, const Platform::EncodedPacket* packet);
  SharedBytes newConfiguration(const AccessUnit& unit);

  const StreamBase::CanvasSize size_;
  const Output output_;
  std::unique_ptr<Platform::H264Encoder> encoder_;
  std::unique_ptr<Platform::PictureScaler> scaler_;  // made for the first picture of another size
  std::int64_t bitRate_ = 0;
  std::int64_t pictures_ = 0;    // pictures handed to libx264, each one's number its time there
  std::deque<Pending> pending_;  // pictures handed over and not yet answered, oldest first
  mutable Platform::UnfairLock configurationLock_;
  SharedBytes lastConfiguration_;
  std::atomic<bool> broken_{false};
};

}  // namespace OutputKit
