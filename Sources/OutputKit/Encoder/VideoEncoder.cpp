#include "OutputKit/Encoder/VideoEncoder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <mutex>
#include <utility>

#include "OutputKit/Encoder/AvcConfiguration.h"
#include "Platform/Codec/H264Encoder.h"
#include "Platform/Codec/PictureScaler.h"

namespace OutputKit {

namespace {

constexpr int picturesPerSecond = 30;

// One libx264 thread at the "veryfast" preset spends about three quarters of a processor on
// 1080p program pictures at 30 a second, and its cost grows with the pixels.
constexpr double coresPerMillionPixels = 0.37;
// The most a thread should carry. A machine busier than its processors shares them out
// between the threads that want them: at a load of twice the processors a thread gets about
// 0.4 of one, and an encoder whose threads want more falls behind for as long as the load lasts.
constexpr double coresPerThread = 0.2;
constexpr double mostThreads = 16;

}  // namespace

VideoEncoder::VideoEncoder(StreamBase::CanvasSize size, Output output)
    : size_(size), output_(std::move(output)) {}

VideoEncoder::~VideoEncoder() = default;

tl::expected<std::unique_ptr<VideoEncoder>, VideoEncoder::Failure> VideoEncoder::make(
    StreamBase::CanvasSize size, std::int64_t bitRate, Output output) {
  if (size.width > INT32_MAX || size.height > INT32_MAX) return tl::unexpected(Failure{-EINVAL});
  Platform::H264Encoder::Settings settings;
  settings.width = static_cast<int>(size.width);
  settings.height = static_cast<int>(size.height);
  settings.bitRate = heldBitRate(bitRate);
  // Pictures are numbered for libx264, whatever their times: one tick each.
  settings.ticksPerSecond = picturesPerSecond;
  settings.expectedFrameRate = picturesPerSecond;
  settings.keyIntervalSeconds = static_cast<double>(keyframeInterval) / picturesPerSecond;
  settings.preset = "veryfast";
  settings.lowLatency = true;
  settings.bufferSeconds = bufferSeconds;
  // The rate buffer starts with one picture's share ready, not libx264's nine tenths of it: the
  // first second could otherwise spend twice the rate.
  settings.startingFill = 1.0 / picturesPerSecond;
  settings.parameterSetsInKeyFrames = true;
  settings.threads = threads(size);
  auto encoder = Platform::H264Encoder::make(settings);
  if (!encoder) return tl::unexpected(Failure{-encoder.error().code.value()});
  std::unique_ptr<VideoEncoder> made(new VideoEncoder(size, std::move(output)));
  made->encoder_ = std::move(*encoder);
  made->bitRate_ = settings.bitRate;
  return made;
}

int VideoEncoder::threads(StreamBase::CanvasSize size) {
  const double pixels = static_cast<double>(size.width) * static_cast<double>(size.height);
  const double threads = std::ceil(pixels / 1e6 * coresPerMillionPixels / coresPerThread);
  return static_cast<int>(std::clamp(threads, 1.0, mostThreads));
}

std::int64_t VideoEncoder::heldBitRate(std::int64_t bitRate) {
  // libx264's rate buffer is an int of bits.
  const auto highest = static_cast<std::int64_t>(INT32_MAX / bufferSeconds);
  return std::clamp(bitRate, lowestBitRate, highest);
}

void VideoEncoder::setBitRate(std::int64_t bitRate) {
  bitRate_ = heldBitRate(bitRate);
  encoder_->setBitRate(bitRate_);
}

SharedBytes VideoEncoder::lastConfiguration() const {
  std::lock_guard lock(configurationLock_);
  return lastConfiguration_;
}

void VideoEncoder::encode(const StreamBase::VideoFrame& frame, bool keyframe) {
  const Pending pending{pictures_++, frame.time};
  pending_.push_back(pending);
  std::vector<Platform::EncodedPacket> packets;
  const auto picture = sized(frame.pixels);
  const Platform::Expected<void> encoded =
      picture ? encoder_->encode(*picture, pending.number, keyframe, packets)
              : Platform::failed(picture.error());
  answer(packets);
  if (!encoded) {
    broken_.store(true);
    if (!pending_.empty() && pending_.back().number == pending.number) {
      pending_.pop_back();
      answer(pending, nullptr);
    }
  }
}

Platform::Expected<Platform::PixelBuffer::Ref> VideoEncoder::sized(
    const Platform::PixelBuffer::Ref& picture) {
  if (!picture) {
    return Platform::failed(std::make_error_code(std::errc::invalid_argument),
                            "The frame has no picture.");
  }
  if (picture->width() == size_.width && picture->height() == size_.height) return picture;
  if (!scaler_) scaler_ = std::make_unique<Platform::PictureScaler>(size_.width, size_.height);
  return scaler_->scale(*picture);
}

void VideoEncoder::complete() {
  std::vector<Platform::EncodedPacket> packets;
  (void)encoder_->drain(packets);
  answer(packets);
  while (!pending_.empty()) {
    const Pending pending = pending_.front();
    pending_.pop_front();
    answer(pending, nullptr);
  }
}

// Answers each picture a packet came for, and with none every earlier picture still waiting:
// libx264 gives packets in the order of their pictures, so those were dropped.
void VideoEncoder::answer(const std::vector<Platform::EncodedPacket>& packets) {
  for (const Platform::EncodedPacket& packet : packets) {
    while (!pending_.empty() && pending_.front().number <= packet.pts) {
      const Pending pending = pending_.front();
      pending_.pop_front();
      answer(pending, pending.number == packet.pts ? &packet : nullptr);
    }
  }
}

void VideoEncoder::answer(const Pending& pending, const Platform::EncodedPacket* packet) {
  if (packet == nullptr) return output_(std::nullopt, nullptr);
  AccessUnit unit = AccessUnit::fromAnnexB(packet->bytes);
  if (unit.sample.empty()) return output_(std::nullopt, nullptr);
  SharedBytes configuration = packet->key ? newConfiguration(unit) : nullptr;
  output_(StreamPacket{StreamPacket::Kind::video(packet->key), shareBytes(std::move(unit.sample)),
                       pending.time},
          std::move(configuration));
}

SharedBytes VideoEncoder::newConfiguration(const AccessUnit& unit) {
  auto record = avcConfiguration(unit.sequenceSets, unit.pictureSets);
  if (!record) return nullptr;
  SharedBytes shared = shareBytes(std::move(*record));
  SharedBytes replaced;
  {
    std::lock_guard lock(configurationLock_);
    if (lastConfiguration_ && *lastConfiguration_ == *shared) return nullptr;
    replaced = std::exchange(lastConfiguration_, shared);
  }
  return shared;
}

}  // namespace OutputKit
