/*
 * Decodes a file's sound streams and adds them into one buffer, which `next` hands out from the
 * front. `next` pulls packets with `readMore` until `readyUntil` reports settled frames; `decode`
 * resamples what a packet yields and `place` adds it at the stream's own position. Positions are
 * frames counted from the file's start, and after `open` the mix's start only moves forward.
 * Storage past the mix's last frame is kept at zero, since `place` adds to what is there.
 */
#include "Platform/Container/SoundReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "Platform/Codec/CodecError.h"

namespace Platform {

namespace {

// How far one stream may run ahead of another that has not begun, or lags behind, before the mix
// goes on without it (its late sound is dropped): this bounds the mix's memory.
constexpr std::int64_t longestWait = 2 * SoundReader::rate;
// A first time further than this from where the mix stands is not believed: the stream is taken
// to begin where the mix stands.
constexpr std::int64_t furthestStart = 10 * SoundReader::rate;

}  // namespace

// One sound stream's decoding chain. The destructor also releases an entry given up halfway
// through `open`, as libav's free calls accept null members.
struct SoundReader::Stream {
  int index = -1;
  AVCodecContext* decoder = nullptr;
  SwrContext* resampler = nullptr;
  AVFrame* frame = nullptr;
  bool begun = false;  // `position` is known
  bool ended = false;
  std::int64_t position = 0;  // the frame, at 48 kHz from the file's start, it writes next

  ~Stream() {
    av_frame_free(&frame);
    swr_free(&resampler);
    avcodec_free_context(&decoder);
  }
};

void SoundReader::AVPacketDeleter::operator()(AVPacket* packet) const { av_packet_free(&packet); }

SoundReader::SoundReader(MediaFile file) : file_(std::move(file)) {}
SoundReader::~SoundReader() = default;

Expected<std::unique_ptr<SoundReader>> SoundReader::open(const MediaSource& source,
                                                         const MediaTime& at) {
  auto file = MediaFile::open(source);
  if (!file) return failed(file.error());
  std::unique_ptr<SoundReader> reader(new SoundReader(std::move(*file)));
  AVFormatContext* context = reader->file_.context();
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    AVStream* stream = context->streams[i];
    // The demuxer drops the packets of a discarded stream; the setting is lifted only once decoder
    // and resampler both work.
    stream->discard = AVDISCARD_ALL;
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) continue;
    auto entry = std::make_unique<Stream>();
    entry->index = static_cast<int>(i);
    entry->decoder = avcodec_alloc_context3(codec);
    entry->frame = av_frame_alloc();
    if (entry->decoder == nullptr || entry->frame == nullptr ||
        avcodec_parameters_to_context(entry->decoder, stream->codecpar) < 0) {
      continue;
    }
    entry->decoder->thread_count = 1;
    if (avcodec_open2(entry->decoder, codec, nullptr) < 0) continue;
    // The resampler is set up from these values now, so a decoder that does not know them before
    // its first packet is left out.
    if (entry->decoder->ch_layout.nb_channels < 1 || entry->decoder->sample_rate < 1) continue;
    if (swr_alloc_set_opts2(&entry->resampler, &stereo, AV_SAMPLE_FMT_FLT, rate,
                            &entry->decoder->ch_layout, entry->decoder->sample_fmt,
                            entry->decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(entry->resampler) < 0) {
      continue;
    }
    stream->discard = AVDISCARD_DEFAULT;
    reader->streams_.push_back(std::move(entry));
  }
  if (reader->streams_.empty()) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  source.name() + " has no sound that can be decoded.");
  }
  reader->packet_.reset(av_packet_alloc());
  if (!reader->packet_) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "There is no memory to read the sound.");
  }
  reader->startNanoseconds_ = reader->file_.startNanoseconds();
  const std::int64_t atFrames = at.valid ? at.convertedRoundingDown(rate).value : 0;
  reader->mixStart_ = std::max<std::int64_t>(0, atFrames);
  if (reader->mixStart_ > 0) {
    // The seek takes microseconds on the file's own clock, so the file's start is added back: 96
    // 000 frames are 2 000 000, and a start of 500 000 000 ns makes that 2 500 000. Seeking
    // backward aims at or before the target, and `place` drops the surplus.
    const std::int64_t target =
        av_rescale(reader->mixStart_, AV_TIME_BASE, rate) + reader->startNanoseconds_ / 1000;
    av_seek_frame(context, -1, target, AVSEEK_FLAG_BACKWARD);
  }
  return reader;
}

// Adds resampled frames to the mix. The stream's position advances by the full count even when
// some or all of them are dropped, so its later sound keeps its time.
void SoundReader::place(Stream& stream, const float* samples, std::int64_t frames) {
  std::int64_t from = stream.position;
  stream.position += frames;
  // What lies before the mix's start (before the time asked for, or late) is dropped.
  const std::int64_t skip = std::max<std::int64_t>(0, mixStart_ - from);
  // With the mix starting at 1000, 480 frames from 700 lose their first 300, and the other 180
  // land at 1000.
  if (skip >= frames) return;
  samples += skip * channels;
  from += skip;
  frames -= skip;
  const std::int64_t end = from - mixStart_ + frames;
  if (end > mixFrames_) {
    const std::size_t needed = mixOffset_ + static_cast<std::size_t>(end) * channels;
    if (needed > mix_.size()) mix_.resize(needed, 0.0f);
    mixFrames_ = end;
  }
  float* into = mix_.data() + mixOffset_ + static_cast<std::size_t>(from - mixStart_) * channels;
  for (std::int64_t i = 0; i < frames * channels; ++i) into[i] += samples[i];
}

// Takes every frame the decoder can give now and, when `draining`, also what decoder and resampler
// still hold back. Emptying the decoder after each packet leaves it ready to accept the next.
void SoundReader::decode(Stream& stream, bool draining) {
  if (draining) avcodec_send_packet(stream.decoder, nullptr);
  while (avcodec_receive_frame(stream.decoder, stream.frame) == 0) {
    // Only the first frame's timestamp sets the position; after that it counts the frames made, so
    // jitter in later timestamps opens no gaps. A stamp of 45 000 in a base of 1/90 000 is 500 000
    // 000 ns, which is frame 24 000 when the file starts at 0. A first frame without a timestamp
    // begins where the mix stands.
    if (!stream.begun) {
      const std::int64_t stamp = stream.frame->best_effort_timestamp;
      const AVRational base = file_.context()->streams[stream.index]->time_base;
      const std::int64_t nanoseconds =
          stamp == AV_NOPTS_VALUE
              ? mixStart_ * 1'000'000'000 / rate
              : av_rescale_q(stamp, base, {1, 1'000'000'000}) - startNanoseconds_;
      stream.position = av_rescale(nanoseconds, rate, 1'000'000'000);
      if (std::abs(stream.position - mixStart_) > furthestStart) stream.position = mixStart_;
      stream.begun = true;
    }
    // An upper bound that includes what the resampler has buffered; `made` is the true count.
    const int room = swr_get_out_samples(stream.resampler, stream.frame->nb_samples);
    if (room > 0) {
      converted_.resize(static_cast<std::size_t>(room) * channels);
      auto* out = reinterpret_cast<std::uint8_t*>(converted_.data());
      const int made = swr_convert(stream.resampler, &out, room,
                                   const_cast<const std::uint8_t**>(stream.frame->extended_data),
                                   stream.frame->nb_samples);
      if (made > 0) place(stream, converted_.data(), made);
    }
    av_frame_unref(stream.frame);
  }
  if (draining) {
    // What the resampler still holds.
    const int room = swr_get_out_samples(stream.resampler, 0);
    if (room > 0 && stream.begun) {
      converted_.resize(static_cast<std::size_t>(room) * channels);
      auto* out = reinterpret_cast<std::uint8_t*>(converted_.data());
      const int made = swr_convert(stream.resampler, &out, room, nullptr, 0);
      if (made > 0) place(stream, converted_.data(), made);
    }
    stream.ended = true;
  }
}

// The call that meets the end also returns true, because draining may have added frames that
// `next` must still hand out.
bool SoundReader::readMore() {
  if (ended_) return false;
  if (const int read = av_read_frame(file_.context(), packet_.get()); read < 0) {
    // The end of the file, or damage the demuxer cannot read past: what was read still sounds.
    if (read != AVERROR_EOF) {
      readFailure_ =
          libavFailure(read, "The sound could not be read to the end of the file").value();
    }
    for (auto& stream : streams_) decode(*stream, true);
    ended_ = true;
    return true;
  }
  for (auto& stream : streams_) {
    if (stream->index != packet_->stream_index) continue;
    // A damaged packet is refused and passed over.
    if (avcodec_send_packet(stream->decoder, packet_.get()) >= 0) decode(*stream, false);
  }
  av_packet_unref(packet_.get());
  return true;
}

// The frame up to which the mix may be handed out: the position of the slowest running stream, but
// at most two seconds behind the mix's end. With streams at 48 000 and 24 000 that is 24 000; if
// the first runs on to 144 000 while the second stays, it is 48 000.
std::int64_t SoundReader::readyUntil() const {
  const std::int64_t mixEnd = mixStart_ + mixFrames_;
  if (ended_) return mixEnd;
  std::int64_t ready = std::numeric_limits<std::int64_t>::max();
  bool waiting = false;
  for (const auto& stream : streams_) {
    if (stream->ended) continue;
    if (!stream->begun) {
      waiting = true;
      continue;
    }
    ready = std::min(ready, stream->position);
  }
  // A stream that has not begun may still start early, so nothing is released until two seconds
  // are mixed.
  if (waiting && mixFrames_ < longestWait) return mixStart_;
  return std::max(std::min(ready, mixEnd), mixEnd - longestWait);
}

std::optional<SoundChunk> SoundReader::next(std::span<float> into) {
  const auto room = static_cast<std::int64_t>(into.size() / channels);
  if (room < 1) return std::nullopt;
  // One packet may yield no frames, or belong to the stream that is already ahead, so several
  // reads can be needed.
  while (readyUntil() <= mixStart_) {
    if (!readMore()) return std::nullopt;
    if (ended_ && mixFrames_ == 0) return std::nullopt;
  }
  const std::int64_t frames = std::min(room, readyUntil() - mixStart_);
  const float* from = mix_.data() + mixOffset_;
  std::copy(from, from + frames * channels, into.data());
  const SoundChunk chunk{frames, MediaTime::make(mixStart_, rate)};
  mixStart_ += frames;
  mixFrames_ -= frames;
  mixOffset_ += static_cast<std::size_t>(frames) * channels;
  // Keep the mix at the front of its storage, so that it does not grow without end.
  if (mixFrames_ == 0 || mixOffset_ > mix_.size() / 2) {
    std::copy(mix_.begin() + static_cast<std::ptrdiff_t>(mixOffset_),
              mix_.begin() + static_cast<std::ptrdiff_t>(mixOffset_) +
                  static_cast<std::ptrdiff_t>(mixFrames_) * channels,
              mix_.begin());
    // What was moved from its old place is left as silence for what comes.
    std::fill(mix_.begin() + static_cast<std::ptrdiff_t>(mixFrames_) * channels,
              mix_.begin() + static_cast<std::ptrdiff_t>(mixOffset_) +
                  static_cast<std::ptrdiff_t>(mixFrames_) * channels,
              0.0f);
    mixOffset_ = 0;
  }
  return chunk;
}

}  // namespace Platform
