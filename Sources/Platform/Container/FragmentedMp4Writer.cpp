/*
 * Turns encoded pictures and sound into MPEG-4 fragments through libavformat, whose output comes
 * back through callbacks onto a descriptor held here. `create` opens the file and gets the movie
 * box to the disk. After that, packets wait in two queues until a picture reaches the next
 * boundary, or until sound has gone too long without one. Closing a fragment hands the queued
 * packets to the muxer, asks for a cut and syncs; `finish` writes the trailer instead of a cut.
 * System errors met inside the callbacks are kept in `lastError_` for the failure reported later.
 */
#include "Platform/Container/FragmentedMp4Writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

#include "Platform/Codec/CodecError.h"
#include "Platform/Files/WriteFully.h"

namespace Platform {

namespace {

constexpr int ioBufferBytes = 1 << 16;
// Seconds of sound held at most while no picture comes.
constexpr std::int64_t longestSoundAlone = 10;

// Copies a codec header into memory libav owns, with the padding its readers expect.
bool setHeader(AVCodecParameters* parameters, const std::vector<std::uint8_t>& header) {
  // No header is not an error: `extradata` stays null.
  if (header.empty()) return true;
  parameters->extradata =
      static_cast<std::uint8_t*>(av_mallocz(header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  if (parameters->extradata == nullptr) return false;
  std::copy(header.begin(), header.end(), parameters->extradata);
  parameters->extradata_size = static_cast<int>(header.size());
  return true;
}

tl::unexpected<Failure> noMemory() {
  return failed(std::make_error_code(std::errc::not_enough_memory),
                "The recording file could not be prepared.");
}

}  // namespace

// Called by libavformat when its buffer is to be emptied. The system error is stored because the
// status that comes back through the muxer may not carry it; a failure without a code becomes EIO.
int FragmentedMp4Writer::writeBytes(void* opaque, std::uint8_t* bytes, int count) {
  auto* writer = static_cast<FragmentedMp4Writer*>(opaque);
  const auto result = writeFully(
      writer->descriptor_,
      std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)));
  if (result) return count;
  writer->lastError_ = result.error().code.value();
  return AVERROR(writer->lastError_ != 0 ? writer->lastError_ : EIO);
}

std::int64_t FragmentedMp4Writer::seekBytes(void* opaque, std::int64_t offset, int whence) {
  auto* writer = static_cast<FragmentedMp4Writer*>(opaque);
  // A question about the file's length, not a move: the write position must stay where it is.
  if (whence == AVSEEK_SIZE) {
    struct stat facts {};
    return ::fstat(writer->descriptor_, &facts) == 0 ? facts.st_size : AVERROR(errno);
  }
  // `AVSEEK_FORCE` is a libav flag that `lseek` does not know, so it is masked out.
  const off_t to = ::lseek(writer->descriptor_, offset, whence & ~AVSEEK_FORCE);
  return to < 0 ? AVERROR(errno) : to;
}

Expected<std::unique_ptr<FragmentedMp4Writer>> FragmentedMp4Writer::create(
    const std::filesystem::path& path, const Picture& picture, const Sound& sound,
    double fragmentSeconds) {
  quietLibavLog();
  // Owned from the start, so that each early return below frees whatever has been made so far.
  std::unique_ptr<FragmentedMp4Writer> writer(new FragmentedMp4Writer());
  // Always a new file: whatever has the name already (another recording, a folder, a FIFO, a
  // link) is left as it is, and the caller takes another name.
  writer->descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (writer->descriptor_ < 0 && errno == EEXIST) {
    return failedWithSystemError(EEXIST, path.string() + " exists already.");
  }
  if (writer->descriptor_ < 0) {
    return failedWithSystemError(errno, path.string() + " cannot be written.");
  }

  if (avformat_alloc_output_context2(&writer->context_, nullptr, "mp4", nullptr) < 0) {
    return noMemory();
  }
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferBytes));
  if (buffer == nullptr) return noMemory();
  writer->io_ =
      avio_alloc_context(buffer, ioBufferBytes, 1, writer.get(), nullptr, &writeBytes, &seekBytes);
  if (writer->io_ == nullptr) {
    // Without an I/O context nothing else owns the buffer yet; the destructor reaches it only
    // through `io_`.
    av_free(buffer);
    return noMemory();
  }
  AVFormatContext* context = writer->context_;
  context->pb = writer->io_;
  context->flags |= AVFMT_FLAG_CUSTOM_IO;

  // The order fixes the stream indexes: 0 is the picture and 1 the sound, as `writeHeld` uses
  // them.
  AVStream* video = avformat_new_stream(context, nullptr);
  AVStream* audio = avformat_new_stream(context, nullptr);
  if (video == nullptr || audio == nullptr) return noMemory();
  video->time_base = AVRational{1, picture.ticksPerSecond};
  AVCodecParameters* v = video->codecpar;
  v->codec_type = AVMEDIA_TYPE_VIDEO;
  v->codec_id = AV_CODEC_ID_H264;
  v->width = picture.width;
  v->height = picture.height;
  v->format = AV_PIX_FMT_NV12;
  v->bit_rate = picture.bitRate;
  v->color_primaries = AVCOL_PRI_BT709;
  v->color_trc = AVCOL_TRC_BT709;
  v->color_space = AVCOL_SPC_BT709;
  v->color_range = AVCOL_RANGE_MPEG;
  audio->time_base = AVRational{1, sound.sampleRate};
  AVCodecParameters* a = audio->codecpar;
  a->codec_type = AVMEDIA_TYPE_AUDIO;
  a->codec_id = AV_CODEC_ID_AAC;
  a->sample_rate = sound.sampleRate;
  av_channel_layout_default(&a->ch_layout, sound.channels);
  a->bit_rate = sound.bitRate;
  a->initial_padding = sound.initialPadding;
  a->frame_size = sound.frameSize;
  if (!setHeader(v, picture.header) || !setHeader(a, sound.header)) return noMemory();

  AVDictionary* options = nullptr;
  // The movie box is written at once without samples, data offsets count from each fragment's own
  // moof, and a fragment is cut only when `closeFragment` asks for it.
  av_dict_set(&options, "movflags", "empty_moov+default_base_moof+frag_custom", 0);
  const int status = avformat_write_header(context, &options);
  av_dict_free(&options);
  if (auto header = writer->written(status, "The recording file's header"); !header) {
    return failed(header.error());
  }
  // Two seconds at 90000 ticks a second give 180000. At least 1, or the loop in `writePicture`
  // that advances the boundary would never end.
  writer->fragmentTicks_ = std::max<std::int64_t>(
      1, std::llround(fragmentSeconds * video->time_base.den / video->time_base.num));
  writer->nextFragment_ = writer->fragmentTicks_;
  writer->soundShift_ = sound.initialPadding;
  writer->soundTicks_ = sound.sampleRate;
  // The same priming in the other track's unit, so both shift by equal time: 1024 samples at 48000
  // Hz are 1920 ticks at 90000.
  writer->pictureShift_ = av_rescale_rnd(sound.initialPadding, picture.ticksPerSecond,
                                         sound.sampleRate, AV_ROUND_NEAR_INF);
  // Nothing is held yet, so this only pushes the movie box through to the disk. The count it
  // raises is then reset, as no media fragment exists.
  if (auto flushed = writer->closeFragment(0); !flushed) return failed(flushed.error());
  writer->fragments_ = 0;
  return writer;
}

FragmentedMp4Writer::~FragmentedMp4Writer() {
  // The buffer is freed through the context, since libavformat may have replaced the one allocated
  // in `create`, and before the context, which does not free it.
  if (io_ != nullptr) av_freep(&io_->buffer);
  avio_context_free(&io_);
  avformat_free_context(context_);
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Prefers the system error kept by `writeBytes` to libav's status, so that a full disk is reported
// as such.
Expected<void> FragmentedMp4Writer::written(int status, const char* what) {
  if (status >= 0) return {};
  if (lastError_ != 0) {
    return failedWithSystemError(lastError_, std::string(what) + " could not be written.");
  }
  return libavFailure(status, std::string(what) + " could not be written.");
}

Expected<void> FragmentedMp4Writer::writePicture(EncodedPacket packet) {
  // The new picture's time gives the last held one its length, so the fragment closes before the
  // packet is queued. With no pictures held, only the boundary moves and any waiting sound goes
  // into the next fragment. With 180000 ticks a fragment, a picture at 500000 sets the boundary to
  // 540000.
  if (packet.pts >= nextFragment_ && !heldPictures_.empty()) {
    if (auto closed = closeFragment(packet.pts); !closed) return closed;
  }
  while (nextFragment_ <= packet.pts) nextFragment_ += fragmentTicks_;
  heldPictures_.push_back(std::move(packet));
  return {};
}

Expected<void> FragmentedMp4Writer::writeSound(EncodedPacket packet) {
  heldSound_.push_back(std::move(packet));
  // Sound without pictures (a part that has none, or a stalled picture source) still reaches
  // the disk, in fragments of `longestSoundAlone`. Only then: readers take the start of a sound
  // track whose fragment comes before any picture differently.
  const std::int64_t heldTicks = heldSound_.back().pts - heldSound_.front().pts;
  // At 48000 Hz this means 480000 ticks between the first and last held packet. The 0 passed on is
  // not used, as no picture is held.
  if (heldPictures_.empty() && heldTicks >= longestSoundAlone * soundTicks_) {
    return closeFragment(0);
  }
  return {};
}

// Hands the held packets to the muxer; each picture lasts until the next, the last one until
// `nextPicture`; no sound packet lasts beyond `soundEnd`.
Expected<void> FragmentedMp4Writer::writeHeld(std::int64_t nextPicture,
                                              std::optional<std::int64_t> soundEnd) {
  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) return noMemory();
  Expected<void> result;
  // The packet only points at the held bytes, so the queues must stay intact until both loops are
  // done.
  const auto send = [&](EncodedPacket& held, int stream, std::int64_t duration) {
    const std::int64_t shift = stream == 0 ? pictureShift_ : soundShift_;
    packet->data = held.bytes.data();
    packet->size = static_cast<int>(held.bytes.size());
    packet->pts = held.pts + shift;
    packet->dts = held.dts + shift;
    packet->duration = duration;
    packet->stream_index = stream;
    packet->flags = held.key ? AV_PKT_FLAG_KEY : 0;
    result = written(av_write_frame(context_, packet), "A recording fragment");
    return result.has_value();
  };
  // The sound goes first: the muxer moves the whole file so that its first packet is at 0. The
  // sound's priming packet is at 0; were a picture first (at the priming's length), the file
  // would be moved back by the priming, which would then last no time at its start while
  // readers still decode it, and all of the sound would play a packet late.
  for (std::size_t i = 0; i < heldSound_.size() && result; ++i) {
    const EncodedPacket& sound = heldSound_[i];
    std::int64_t duration = sound.duration;
    // A last packet at 47104 lasting 1024 ticks, with the end at 48000, is cut to 896. One that
    // starts at or after the end still gets 1 tick.
    if (soundEnd && sound.pts + duration > *soundEnd) {
      duration = std::max<std::int64_t>(1, *soundEnd - sound.pts);
    }
    send(heldSound_[i], 1, duration);
  }
  for (std::size_t i = 0; i < heldPictures_.size() && result; ++i) {
    const std::int64_t next = i + 1 < heldPictures_.size() ? heldPictures_[i + 1].pts : nextPicture;
    send(heldPictures_[i], 0, std::max<std::int64_t>(1, next - heldPictures_[i].pts));
  }
  // Reached after a failure too: the queues are emptied either way, so packets that could not be
  // written are not tried again.
  av_packet_free(&packet);
  heldPictures_.clear();
  heldSound_.clear();
  return result;
}

Expected<void> FragmentedMp4Writer::closeFragment(std::int64_t nextPicture) {
  if (auto held = writeHeld(nextPicture, std::nullopt); !held) return held;
  // A null packet makes the muxer write out the fragment it has gathered.
  if (auto cut = written(av_write_frame(context_, nullptr), "A recording fragment"); !cut) {
    return cut;
  }
  avio_flush(io_);
  // `avio_flush` returns nothing, so a failed write shows only in the context's error field.
  if (auto flushed = written(io_->error, "A recording fragment"); !flushed) return flushed;
  if (::fdatasync(descriptor_) != 0) {
    return failedWithSystemError(errno, "A recording fragment could not reach the disk.");
  }
  ++fragments_;
  return {};
}

Expected<void> FragmentedMp4Writer::finish(std::int64_t pictureEnd, std::int64_t soundEnd) {
  // Only pictures are dropped here; late sound packets are shortened in `writeHeld` instead.
  std::erase_if(heldPictures_, [&](const EncodedPacket& held) { return held.pts >= pictureEnd; });
  if (auto held = writeHeld(pictureEnd, soundEnd); !held) return held;
  if (auto trailer = written(av_write_trailer(context_), "The recording file's index"); !trailer) {
    return trailer;
  }
  avio_flush(io_);
  if (auto flushed = written(io_->error, "The recording file"); !flushed) return flushed;
  if (::fsync(descriptor_) != 0) {
    return failedWithSystemError(errno, "The recording file could not reach the disk.");
  }
  const int descriptor = descriptor_;
  // Cleared before closing, so that the destructor cannot close the same number again, even when
  // `close` reports an error.
  descriptor_ = -1;
  if (::close(descriptor) != 0) {
    return failedWithSystemError(errno, "The recording file could not be closed.");
  }
  return {};
}

}  // namespace Platform
