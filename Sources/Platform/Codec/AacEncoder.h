#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/EncodedPacket.h"

struct AVAudioFifo;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace Platform {

// An AAC-LC encoder on libavcodec's own `aac` encoder. It takes interleaved 32-bit float
// samples in blocks of any length, keeps them in a first-in first-out queue of planar samples
// and encodes every whole frame of `frameSize()` sample frames. Packet times count sample
// frames from the first one given, less the encoder's priming (`initialPadding()`): the first
// packet begins before 0. One encoder belongs to one thread at a time.
class AacEncoder {
 public:
  struct Settings {
    std::int64_t bitRate = 0;  // bits a second of the whole track
    int sampleRate = 48'000;
    int channels = 2;

    bool operator==(const Settings&) const = default;
  };

  static Expected<std::unique_ptr<AacEncoder>> make(const Settings& settings);
  ~AacEncoder();
  AacEncoder(const AacEncoder&) = delete;
  AacEncoder& operator=(const AacEncoder&) = delete;

  const Settings& settings() const { return settings_; }
  // The AudioSpecificConfig a container carries.
  std::span<const std::uint8_t> header() const;
  // Sample frames of priming the decoder drops before the first sound given.
  int initialPadding() const;
  // Sample frames in one packet.
  int frameSize() const;

  // Adds sample frames (channels interleaved) and gives the packets of every whole frame.
  Expected<void> append(std::span<const float> interleaved, std::vector<EncodedPacket>& out);
  // Adds this many frames of silence.
  Expected<void> appendSilence(std::int64_t frames, std::vector<EncodedPacket>& out);
  // Encodes what is left (a shorter last frame) and gives every packet still inside; the
  // encoder takes no sound afterwards.
  Expected<void> drain(std::vector<EncodedPacket>& out);

 private:
  explicit AacEncoder(const Settings& settings) : settings_(settings) {}
  Expected<void> queue(std::span<const float> interleaved);
  Expected<void> encodeQueued(int least, std::vector<EncodedPacket>& out);
  Expected<void> receive(std::vector<EncodedPacket>& out);

  Settings settings_;
  AVCodecContext* context_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::int64_t framesEncoded_ = 0;
  std::vector<std::vector<float>> planes_;  // one channel each, reused
};

}  // namespace Platform
