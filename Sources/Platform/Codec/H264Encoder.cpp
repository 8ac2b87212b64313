/*
 * Feeds pictures to libx264 through libavcodec and decides by picture time when a key frame is
 * due. make() checks the size, fills in the context and opens it; from then on encode() wraps each
 * picture as a frame, marks it as a key frame if needed, sends it and collects the packets that
 * are ready. lastKey_ ties the two directions together: encode() sets it when it asks for a key
 * frame, and receive() moves it on when the encoder made one unasked. The rate fields are the one
 * part of the context changed after opening.
 */
#include "Platform/Codec/H264Encoder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include "Platform/Codec/CodecError.h"
#include "Platform/Codec/SharedPlanes.h"

namespace Platform {

H264Encoder::H264Encoder(const Settings& settings) : settings_(settings) {}

H264Encoder::~H264Encoder() {
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

Expected<std::unique_ptr<H264Encoder>> H264Encoder::make(const Settings& settings) {
  quietLibavLog();
  // 4:2:0 pictures have whole chroma samples only at even sizes; libx264 refuses others, and
  // leaks a little of its own memory each time.
  if (settings.width < 2 || settings.height < 2 || settings.width % 2 != 0 ||
      settings.height % 2 != 0) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The H.264 encoder takes only pictures of even sides.");
  }
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (codec == nullptr) {
    return failed(std::make_error_code(std::errc::function_not_supported),
                  "This system's libavcodec has no libx264 encoder.");
  }
  std::unique_ptr<H264Encoder> encoder(new H264Encoder(settings));
  AVCodecContext* context = avcodec_alloc_context3(codec);
  encoder->context_ = context;
  encoder->packet_ = av_packet_alloc();
  if (context == nullptr || encoder->packet_ == nullptr) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "The H.264 encoder could not be made.");
  }
  context->width = settings.width;
  context->height = settings.height;
  context->pix_fmt = AV_PIX_FMT_NV12;
  context->time_base = AVRational{1, settings.ticksPerSecond};
  context->framerate = AVRational{settings.expectedFrameRate, 1};
  // Must come before the starting fill, which is a share of the rc_buffer_size set here: 4,000,000
  // bits a second over 1 second with a fill of 0.5 starts at 2,000,000 bits.
  encoder->applyBitRate();
  if (settings.startingFill > 0) {
    context->rc_initial_buffer_occupancy =
        static_cast<int>(std::lround(context->rc_buffer_size * settings.startingFill));
  }
  // Without B-frames packets leave in the order the pictures were given.
  context->max_b_frames = 0;
  if (settings.threads > 0) context->thread_count = settings.threads;
  // libx264 counts pictures, not time: 2 seconds at 30 a second is 60 pictures. If only 15 a
  // second arrive, those last 4 seconds, so encode() also measures the interval in ticks.
  context->gop_size =
      static_cast<int>(std::lround(settings.keyIntervalSeconds * settings.expectedFrameRate));
  context->profile = FF_PROFILE_H264_HIGH;
  context->color_primaries = AVCOL_PRI_BT709;
  context->color_trc = AVCOL_TRC_BT709;
  context->colorspace = AVCOL_SPC_BT709;
  context->color_range = AVCOL_RANGE_MPEG;
  // With the flag the parameter sets go to extradata for header(); without it they travel in the
  // stream.
  if (!settings.parameterSetsInKeyFrames) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(context->priv_data, "preset", settings.preset.c_str(), 0);
  av_opt_set(context->priv_data, "profile", "high", 0);
  av_opt_set(context->priv_data, "forced-idr", "1", 0);
  if (settings.lowLatency) av_opt_set(context->priv_data, "tune", "zerolatency", 0);
  const int status = avcodec_open2(context, codec, nullptr);
  if (status < 0) return libavFailure(status, "The H.264 encoder did not start.");
  return encoder;
}

std::span<const std::uint8_t> H264Encoder::header() const {
  return {context_->extradata, static_cast<std::size_t>(context_->extradata_size)};
}

// Only fields change here. libavcodec's libx264 wrapper compares them with its running parameters
// at the next picture and reconfigures the encoder then.
void H264Encoder::setBitRate(std::int64_t bitRate) {
  settings_.bitRate = bitRate;
  applyBitRate();
}

// The bit rate is also libx264's ceiling, which makes it keep to that rate and take a new one
// while it encodes (a running encoder cannot change an average below its ceiling).
void H264Encoder::applyBitRate() {
  const auto buffer = static_cast<std::int64_t>(
      std::llround(static_cast<double>(settings_.bitRate) * settings_.bufferSeconds));
  context_->bit_rate = settings_.bitRate;
  context_->rc_max_rate = settings_.bitRate;
  // The context holds the buffer size as an int, so a larger product stops at INT32_MAX instead of
  // overflowing.
  context_->rc_buffer_size = static_cast<int>(std::min<std::int64_t>(buffer, INT32_MAX));
}

Expected<void> H264Encoder::encode(const PixelBuffer::Ref& picture, std::int64_t pts, bool forceKey,
                                   std::vector<EncodedPacket>& out) {
  if (picture->format() != PixelFormat::yuv420VideoRange || picture->width() != settings_.width ||
      picture->height() != settings_.height) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The H.264 encoder takes only '420v' pictures of its own size.");
  }
  auto frame = sharedPlanes(picture);
  if (!frame) return failed(frame.error());
  const auto interval = static_cast<std::int64_t>(
      std::llround(settings_.keyIntervalSeconds * settings_.ticksPerSecond));
  // Half a picture early, so that pictures whose times wobble never stretch the interval.
  const std::int64_t margin = settings_.ticksPerSecond / (2 * settings_.expectedFrameRate);
  // With the default settings the interval is 180,000 ticks and the margin 1,500, so a picture
  // 179,900 ticks after the last key frame becomes one, where otherwise the next, near 183,000,
  // would. The first picture always qualifies because lastKey_ is empty.
  if (forceKey || !lastKey_ || pts - *lastKey_ >= interval - margin) {
    (*frame)->pict_type = AV_PICTURE_TYPE_I;
    // Noted before the packet exists: with look-ahead it may come out several pictures later, and
    // those pictures must not each ask for a key frame again.
    lastKey_ = pts;
  }
  (*frame)->pts = pts;
  const int status = avcodec_send_frame(context_, frame->get());
  if (status < 0) return libavFailure(status, "The H.264 encoder refused a picture.");
  return receive(out);
}

Expected<void> H264Encoder::drain(std::vector<EncodedPacket>& out) {
  const int status = avcodec_send_frame(context_, nullptr);
  // AVERROR_EOF only says that draining had already begun.
  if (status < 0 && status != AVERROR_EOF) {
    return libavFailure(status, "The H.264 encoder could not be drained.");
  }
  return receive(out);
}

Expected<void> H264Encoder::receive(std::vector<EncodedPacket>& out) {
  // The caller's vector may already hold packets, so only those added from here on are examined.
  const std::size_t first = out.size();
  auto received = receivePackets(context_, packet_, out, "The H.264 encoder");
  // A key frame the encoder chose on its own restarts the interval too.
  for (std::size_t i = first; i < out.size(); ++i) {
    // Packets can lag behind the pictures, so an older key frame may come out after encode() has
    // noted a later one; the comparison keeps lastKey_ from moving back.
    if (out[i].key && (!lastKey_ || out[i].pts > *lastKey_)) lastKey_ = out[i].pts;
  }
  return received;
}

}  // namespace Platform
