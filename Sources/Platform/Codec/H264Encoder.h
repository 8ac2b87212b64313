#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/EncodedPacket.h"
#include "Platform/Media/PixelBuffer.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace Platform {

// An H.264 encoder on libx264: High profile, no B-frames, average bit rate (never above it for
// long: the rate buffer holds one second of it), BT.709 video-range
// tags, key frames at most `keyIntervalSeconds` apart by picture time. It takes '420v' pictures
// as they are, sharing their planes without a copy. Its header (the avcC record of SPS and PPS)
// is for a container and is not repeated in the packets. One encoder belongs to one thread at
// a time; encoding is slow work, never for a real-time thread.
class H264Encoder {
 public:
  struct Settings {
    int width = 0;
    int height = 0;
    std::int64_t bitRate = 0;         // bits a second
    int ticksPerSecond = 90'000;      // the unit of picture times given and given back
    int expectedFrameRate = 30;       // pictures a second, for rate control
    double keyIntervalSeconds = 2;    // longest picture time between key frames
    std::string preset = "veryfast";  // libx264's speed preset
    bool lowLatency = false;          // no look-ahead or frame threads: packets come at once

    bool operator==(const Settings&) const = default;
  };

  static Expected<std::unique_ptr<H264Encoder>> make(const Settings& settings);
  ~H264Encoder();
  H264Encoder(const H264Encoder&) = delete;
  H264Encoder& operator=(const H264Encoder&) = delete;

  const Settings& settings() const { return settings_; }
  std::span<const std::uint8_t> header() const;

  // Encodes one picture of the encoder's size at `pts` ticks (later than the one before); a
  // key frame when asked or when the key interval has passed. The packets that come out are
  // added to `out`. The picture is kept alive while the encoder reads it.
  Expected<void> encode(const PixelBuffer::Ref& picture, std::int64_t pts, bool forceKey,
                        std::vector<EncodedPacket>& out);

  // Takes a new average bit rate from the next picture on.
  void setBitRate(std::int64_t bitRate);

  // Gives every packet still inside the encoder; the encoder takes no picture afterwards.
  Expected<void> drain(std::vector<EncodedPacket>& out);

 private:
  explicit H264Encoder(const Settings& settings);
  Expected<void> receive(std::vector<EncodedPacket>& out);

  Settings settings_;
  AVCodecContext* context_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::optional<std::int64_t> lastKey_;
};

}  // namespace Platform
