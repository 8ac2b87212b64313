#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Platform/Media/PixelBuffer.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace OutputKitTests {

// libavcodec's own decoder for one stream, given the stream's configuration as its extradata
// (an avcC record for H.264, an AudioSpecificConfig for AAC), as a receiver of the stream
// would be. It stops at the first damaged packet instead of hiding the damage.
class StreamDecoder {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    bool key = false;  // an IDR picture
    double lumaMean = 0;
    int primaries = 0;  // libav's colour tags
    int transfer = 0;
    int matrix = 0;
    bool videoRange = false;
  };

  static std::unique_ptr<StreamDecoder> h264(std::span<const std::uint8_t> avcC);
  static std::unique_ptr<StreamDecoder> aac(std::span<const std::uint8_t> config);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // False when the decoder refuses the packet.
  bool decode(std::span<const std::uint8_t> packet);
  // False when the decoder fails while giving out what it still holds.
  bool drain();

  const std::vector<Picture>& pictures() const { return pictures_; }
  // The decoded sound, channels interleaved.
  const std::vector<float>& sound() const { return sound_; }
  int channels() const;
  int sampleRate() const;

 private:
  StreamDecoder() = default;
  static std::unique_ptr<StreamDecoder> open(const char* name, std::span<const std::uint8_t> extra);
  bool receive();

  AVCodecContext* context_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<Picture> pictures_;
  std::vector<float> sound_;
};

// Moving '420v' pictures of one size: `noise` makes every pixel random (content no encoder can
// make small), otherwise a pattern slides across the picture.
std::vector<Platform::PixelBuffer::Ref> movingPictures(int count, int width, int height,
                                                       bool noise = false);

// The NAL unit types of a length-prefixed sample; nothing when the lengths do not cover the
// sample exactly.
std::optional<std::vector<int>> nalTypes(std::span<const std::uint8_t> sample);

}  // namespace OutputKitTests
