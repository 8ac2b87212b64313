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

// An H.264 encoder on libx264: High profile with CABAC, no B-frames, a bit rate it keeps to
// (libx264's constant-rate mode, the one whose rate it can change while it encodes) with a rate
// buffer of `bufferSeconds` of it for pictures that need more than their share, BT.709
// video-range tags, key frames at most `keyIntervalSeconds` apart by picture time. It takes
// '420v' pictures as they are, sharing their planes without a copy. Packets come as libx264
// makes them: NAL units behind start codes (Annex B). The sequence and picture parameter sets
// are either the header, for a container, or (`parameterSetsInKeyFrames`) at the front of
// every key frame instead. One encoder belongs to one thread at a time; encoding is slow work,
// never for a real-time thread.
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
    double bufferSeconds = 1;         // the rate buffer, in seconds at `bitRate`
    double startingFill = 0;  // share of the rate buffer ready at the start; 0: libx264's own
    bool parameterSetsInKeyFrames = false;  // SPS and PPS in each key frame, no header
    int threads = 0;  // libx264's threads (sliced when low latency); 0: its own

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

  // Takes a new bit rate, and its rate buffer with it, from the next picture on.
  void setBitRate(std::int64_t bitRate);

  // Gives every packet still inside the encoder; the encoder takes no picture afterwards.
  Expected<void> drain(std::vector<EncodedPacket>& out);

 private:
  explicit H264Encoder(const Settings& settings);
  void applyBitRate();
  Expected<void> receive(std::vector<EncodedPacket>& out);

  Settings settings_;
  AVCodecContext* context_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::optional<std::int64_t> lastKey_;
};

}  // namespace Platform
