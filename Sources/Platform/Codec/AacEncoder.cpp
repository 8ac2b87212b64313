/*
 * Turns interleaved float samples into AAC packets through a planar queue, since callers' blocks
 * rarely match the encoder's frame length. Sound and silence both go through append(), which
 * splits the channels, queues them and encodes while a whole frame waits. Every frame sent to
 * libavcodec is followed by collecting the packets that are ready. drain() ends the stream by
 * sending the short remainder and then a null frame. framesEncoded_ is the clock: it gives each
 * frame its time in sample frames.
 */
#include "Platform/Codec/AacEncoder.h"

#include <algorithm>
#include <array>
#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

#include "Platform/Codec/CodecError.h"

namespace Platform {

namespace {

tl::unexpected<Failure> outOfMemory() {
  return failed(std::make_error_code(std::errc::not_enough_memory),
                "The AAC encoder ran out of memory.");
}

}  // namespace

// make() can give up half way, so any of these pointers may still be null here.
AacEncoder::~AacEncoder() {
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  if (fifo_ != nullptr) av_audio_fifo_free(fifo_);
  avcodec_free_context(&context_);
}

Expected<std::unique_ptr<AacEncoder>> AacEncoder::make(const Settings& settings) {
  quietLibavLog();
  const AVCodec* codec = avcodec_find_encoder_by_name("aac");
  if (codec == nullptr) {
    return failed(std::make_error_code(std::errc::function_not_supported),
                  "This system's libavcodec has no AAC encoder.");
  }
  // The upper limit matches the eight plane pointers in queue(); the lower one keeps the divisions
  // by the channel count there and in appendSilence() from dividing by zero.
  if (settings.channels < 1 || settings.channels > 8) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The AAC encoder takes 1 to 8 channels.");
  }
  // Owned from here on, so each early return below frees what was already allocated.
  std::unique_ptr<AacEncoder> encoder(new AacEncoder(settings));
  AVCodecContext* context = avcodec_alloc_context3(codec);
  encoder->context_ = context;
  encoder->frame_ = av_frame_alloc();
  encoder->packet_ = av_packet_alloc();
  if (context == nullptr || encoder->frame_ == nullptr || encoder->packet_ == nullptr) {
    return outOfMemory();
  }
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  context->sample_rate = settings.sampleRate;
  av_channel_layout_default(&context->ch_layout, settings.channels);
  context->bit_rate = settings.bitRate;
  // One tick is one sample frame, so framesEncoded_ serves as a pts without conversion.
  context->time_base = AVRational{1, settings.sampleRate};
  context->profile = FF_PROFILE_AAC_LOW;
  // Puts the stream's configuration in extradata, which header() returns; it has to be set before
  // the encoder is opened.
  context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int status = avcodec_open2(context, codec, nullptr);
  if (status < 0) return libavFailure(status, "The AAC encoder did not start.");
  // frame_size is known only once the encoder is open. The size given is just a start: the queue
  // grows when a longer block is written.
  encoder->fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, settings.channels, context->frame_size);
  if (encoder->fifo_ == nullptr) return outOfMemory();
  encoder->planes_.resize(static_cast<std::size_t>(settings.channels));
  return encoder;
}

// The span points into the codec context and is valid only while this encoder lives.
std::span<const std::uint8_t> AacEncoder::header() const {
  return {context_->extradata, static_cast<std::size_t>(context_->extradata_size)};
}

int AacEncoder::initialPadding() const { return context_->initial_padding; }

int AacEncoder::frameSize() const { return context_->frame_size; }

Expected<void> AacEncoder::append(std::span<const float> interleaved,
                                  std::vector<EncodedPacket>& out) {
  // After success less than one frame stays queued. With frames of 1024, a block of 1500 gives one
  // frame and leaves 476; 600 more make 1076, which gives another and leaves 52.
  if (auto queued = queue(interleaved); !queued) return queued;
  return encodeQueued(context_->frame_size, out);
}

Expected<void> AacEncoder::appendSilence(std::int64_t frames, std::vector<EncodedPacket>& out) {
  static const std::array<float, 2 * 4800> zeros{};
  const auto channels = static_cast<std::int64_t>(settings_.channels);
  // Rounded down so that a block holds whole sample frames: 4800 for stereo, 1371 for seven
  // channels (9597 of the 9600 zeros). A count of zero or less adds nothing.
  const std::int64_t step = static_cast<std::int64_t>(zeros.size()) / channels;
  for (std::int64_t left = frames; left > 0; left -= step) {
    const std::int64_t now = std::min(left, step);
    if (auto added = append(std::span(zeros).first(static_cast<std::size_t>(now * channels)), out);
        !added) {
      return added;
    }
  }
  return {};
}

Expected<void> AacEncoder::drain(std::vector<EncodedPacket>& out) {
  // A least count of 1 also lets out the short last frame. This must come before the null frame,
  // after which the encoder accepts no sound.
  if (auto encoded = encodeQueued(1, out); !encoded) return encoded;
  const int status = avcodec_send_frame(context_, nullptr);
  // AVERROR_EOF means that draining had already begun, so a repeated call is no failure.
  if (status < 0 && status != AVERROR_EOF) {
    return libavFailure(status, "The AAC encoder could not be drained.");
  }
  return receive(out);
}

Expected<void> AacEncoder::queue(std::span<const float> interleaved) {
  const auto channels = static_cast<std::size_t>(settings_.channels);
  const std::size_t frames = interleaved.size() / channels;
  if (frames == 0) return {};
  std::array<void*, 8> planes{};
  for (std::size_t channel = 0; channel < channels && channel < planes.size(); ++channel) {
    std::vector<float>& plane = planes_[channel];
    plane.resize(frames);
    // For stereo, sample 1 of channel 1 comes from index 1 * 2 + 1 = 3.
    for (std::size_t i = 0; i < frames; ++i) plane[i] = interleaved[i * channels + channel];
    planes[channel] = plane.data();
  }
  if (av_audio_fifo_write(fifo_, planes.data(), static_cast<int>(frames)) <
      static_cast<int>(frames)) {
    return outOfMemory();
  }
  return {};
}

// Encodes queued frames while at least `least` sample frames wait, a whole frame at a time
// (the last one shorter when `least` is 1).
Expected<void> AacEncoder::encodeQueued(int least, std::vector<EncodedPacket>& out) {
  while (av_audio_fifo_size(fifo_) >= least) {
    const int count = std::min(av_audio_fifo_size(fifo_), context_->frame_size);
    // Drops the last frame's buffer and resets its fields, so format, layout and buffer are set
    // anew each round; the encoder may still hold a reference to the old samples.
    av_frame_unref(frame_);
    frame_->format = AV_SAMPLE_FMT_FLTP;
    frame_->sample_rate = settings_.sampleRate;
    frame_->nb_samples = count;
    if (av_channel_layout_copy(&frame_->ch_layout, &context_->ch_layout) < 0 ||
        av_frame_get_buffer(frame_, 0) < 0) {
      return outOfMemory();
    }
    av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), count);
    frame_->pts = framesEncoded_;
    framesEncoded_ += count;
    const int status = avcodec_send_frame(context_, frame_);
    if (status < 0) return libavFailure(status, "The AAC encoder refused sound.");
    // Emptying the encoder after every frame keeps it from refusing the next one with EAGAIN.
    if (auto received = receive(out); !received) return received;
  }
  return {};
}

Expected<void> AacEncoder::receive(std::vector<EncodedPacket>& out) {
  return receivePackets(context_, packet_, out, "The AAC encoder");
}

}  // namespace Platform
