#pragma once

#include <memory>
#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Container/MediaFile.h"
#include "Platform/Container/Upright.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"
#include "Platform/Time/MediaTime.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Platform {

// A picture of a video file: '420v' pixels ('x420' for a 10-bit wide-gamut or HDR picture, kept
// deep for its colour conversion), upright, tagged with the colour and light the stream declares
// (untagged where it declares none), and its media time from the file's start.
struct DecodedPicture {
  PixelBuffer::Ref pixels;
  MediaTime time;  // nanoseconds
};

// Reads the first video stream of a file in presentation order from a media time on: seeks to
// the key picture before it, decodes forward and drops the pictures that end before it. Damaged
// pictures are passed over; a stream that cannot be read on ends there. One thread at a time.
class PictureReader {
 public:
  // Pictures of one reader held at once, beyond which `next` passes pictures over.
  static constexpr int poolLimit = 8;
  // No picture with a longer side is read.
  static constexpr std::int64_t largestSide = 8192;

  // How the pictures are decoded. On threads of its own, the decoder works on several pictures
  // at once: a run of them, as a seek decodes from its key picture, comes sooner where there are
  // processors to spare, for a few pictures' more memory and as many more read ahead.
  enum class Decoding { onTheCallersThread, onThreadsOfItsOwn };

  // Fails for a file that cannot be opened, has no video stream or no decoder for it, or whose
  // pictures are larger than `largestSide` a side.
  static Expected<std::unique_ptr<PictureReader>> open(
      const MediaSource& source, const MediaTime& at,
      Decoding decoding = Decoding::onTheCallersThread);
  ~PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // The next picture; none once the stream has ended. Fails when a decoded picture cannot be
  // converted.
  Expected<std::optional<DecodedPicture>> next();

  // Reads on from the key picture before `at`, passing over the pictures that end before
  // `from` (at most `at`): with `from` earlier than `at`, a picture within that stretch is
  // reached with less decoding. A seek the file does not allow reads on from where it is.
  void seek(const MediaTime& at, const MediaTime& from);

  // The turn the stream's display matrix asks for.
  Turn turn() const { return turn_; }

 private:
  PictureReader(MediaFile file, int stream);

  // Seeks to the key picture at or before the media time in nanoseconds.
  void seekBefore(std::int64_t atNanoseconds);
  // Decodes until a frame is in `frame_`; false once the stream has ended.
  bool decodeOne();
  // The frame as a pooled, upright picture; no pixels when every pooled one is held.
  Expected<DecodedPicture> convert(const AVFrame& frame);
  std::int64_t mediaNanoseconds(const AVFrame& frame) const;

  MediaFile file_;
  int stream_;
  AVCodecContext* decoder_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVFrame* candidate_ = nullptr;  // the latest frame before `at`, shown should nothing follow
  bool hasCandidate_ = false;
  AVFrame* pending_ = nullptr;  // a frame read while the candidate still had to be shown
  bool hasPending_ = false;
  bool reading_ = true;    // packets are still read
  bool draining_ = false;  // the decoder was told the stream ended
  bool ended_ = false;
  std::int64_t atNanoseconds_ = 0;
  Turn turn_;
  SwsContext* scaler_ = nullptr;
  bool colourSet_ = false;
  int matrix_ = 0;
  int fullRange_ = 0;
  bool deep_ = false;
  PixelBuffer::Ref stored_;  // the picture as stored, before it is turned
  std::unique_ptr<PixelBufferPool> pool_;
};

}  // namespace Platform
