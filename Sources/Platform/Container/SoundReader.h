#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Container/MediaFile.h"
#include "Platform/Time/MediaTime.h"

struct AVPacket;

namespace Platform {

// Frames of sound written into the caller's samples, and the media time of the first.
struct SoundChunk {
  std::int64_t frames;
  MediaTime time;  // at 48 000 a second, from the file's start
};

// Reads every sound stream of a file from a media time on, each resampled to 48 000 Hz stereo
// 32-bit float and all of them summed at their times; what comes before the time is dropped.
// Damaged packets are passed over; a file that cannot be read on ends there, and `readFailure`
// then tells it from a file read to its end. One thread at a time.
class SoundReader {
 public:
  static constexpr int rate = 48000;
  static constexpr int channels = 2;

  // Fails for a file that cannot be opened or has no sound stream it can decode.
  static Expected<std::unique_ptr<SoundReader>> open(const MediaSource& source,
                                                     const MediaTime& at);
  ~SoundReader();
  SoundReader(const SoundReader&) = delete;
  SoundReader& operator=(const SoundReader&) = delete;

  // The next frames, as many as are ready and fit in `into` (interleaved, at least one frame);
  // none once every stream has ended.
  std::optional<SoundChunk> next(std::span<float> into);

  // Why reading stopped before the end of the file: the demuxer's error. None while reading goes
  // on and once the file was read to its end.
  const std::optional<Failure>& readFailure() const { return readFailure_; }

 private:
  struct Stream;

  explicit SoundReader(MediaFile file);

  // Reads and decodes one packet (or ends the streams); false once there is nothing more.
  bool readMore();
  void decode(Stream& stream, bool draining);
  void place(Stream& stream, const float* samples, std::int64_t frames);
  std::int64_t readyUntil() const;

  MediaFile file_;
  std::vector<std::unique_ptr<Stream>> streams_;
  struct AVPacketDeleter {
    void operator()(AVPacket* packet) const;
  };
  std::unique_ptr<AVPacket, AVPacketDeleter> packet_;
  bool ended_ = false;
  std::optional<Failure> readFailure_;
  std::int64_t startNanoseconds_ = 0;
  // The mix: frames from `mixStart_` on, `mixFrames_` of them, at `mixOffset_` in `mix_`.
  std::vector<float> mix_;
  std::size_t mixOffset_ = 0;
  std::int64_t mixStart_ = 0;
  std::int64_t mixFrames_ = 0;
  std::vector<float> converted_;  // one decoded frame, resampled
};

}  // namespace Platform
