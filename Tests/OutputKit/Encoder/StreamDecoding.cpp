/*
 * Gives the encoder tests a receiver's view of a stream and pictures to feed an encoder. A
 * `StreamDecoder` is opened with the stream's configuration, takes one packet at a time, and
 * collects what comes out as picture summaries or interleaved sound. `drain` comes last, to fetch
 * the frames still held back. The free functions make repeatable test pictures and split a sample
 * into its NAL units.
 */
#include "StreamDecoding.h"

#include <cstring>
#include <random>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

namespace OutputKitTests {

// The libav free functions accept null, so a decoder that was only partly set up can be destroyed
// too. Freeing the context also frees its extradata.
StreamDecoder::~StreamDecoder() {
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  avcodec_free_context(&context_);
}

std::unique_ptr<StreamDecoder> StreamDecoder::h264(std::span<const std::uint8_t> avcC) {
  return open("h264", avcC);
}

std::unique_ptr<StreamDecoder> StreamDecoder::aac(std::span<const std::uint8_t> config) {
  return open("aac", config);
}

std::unique_ptr<StreamDecoder> StreamDecoder::open(const char* name,
                                                   std::span<const std::uint8_t> extra) {
  const AVCodec* codec = avcodec_find_decoder_by_name(name);
  if (codec == nullptr) return nullptr;
  std::unique_ptr<StreamDecoder> decoder(new StreamDecoder);
  decoder->context_ = avcodec_alloc_context3(codec);
  decoder->frame_ = av_frame_alloc();
  decoder->packet_ = av_packet_alloc();
  AVCodecContext* context = decoder->context_;
  // libavcodec may read past the end of the extradata, so it needs zeroed padding there. It must
  // come from libav's allocator because the context takes ownership of it.
  context->extradata =
      static_cast<std::uint8_t*>(av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  std::memcpy(context->extradata, extra.data(), extra.size());
  context->extradata_size = static_cast<int>(extra.size());
  // Without these flags the decoder would try to conceal errors, and a damaged packet could pass
  // as decoded.
  context->err_recognition = AV_EF_EXPLODE | AV_EF_CRCCHECK | AV_EF_BITSTREAM;
  context->thread_count = 1;
  if (avcodec_open2(context, codec, nullptr) < 0) return nullptr;
  return decoder;
}

bool StreamDecoder::decode(std::span<const std::uint8_t> packet) {
  av_packet_unref(packet_);
  if (av_new_packet(packet_, static_cast<int>(packet.size())) < 0) return false;
  std::memcpy(packet_->data, packet.data(), packet.size());
  if (avcodec_send_packet(context_, packet_) < 0) return false;
  // Every frame that is ready is taken out before the next packet goes in, so the decoder doesn't
  // refuse that packet for having output waiting.
  return receive();
}

bool StreamDecoder::drain() {
  // A null packet tells the decoder that the stream has ended. It takes no further packets after
  // this, so `decode` must not follow.
  if (avcodec_send_packet(context_, nullptr) < 0) return false;
  return receive();
}

int StreamDecoder::channels() const { return context_->ch_layout.nb_channels; }
int StreamDecoder::sampleRate() const { return context_->sample_rate; }

bool StreamDecoder::receive() {
  for (;;) {
    const int status = avcodec_receive_frame(context_, frame_);
    // Both are normal ends of the loop: the decoder wants another packet, or it has been drained.
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
    if (status < 0) return false;
    if (context_->codec_type == AVMEDIA_TYPE_VIDEO) {
      double sum = 0;
      for (int y = 0; y < frame_->height; ++y) {
        // Rows are found by `linesize`, which can be larger than the width because of alignment.
        // The padding is left out of the mean.
        const std::uint8_t* row =
            frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0];
        for (int x = 0; x < frame_->width; ++x) sum += row[x];
      }
      Picture picture;
      picture.width = frame_->width;
      picture.height = frame_->height;
      picture.key = frame_->pict_type == AV_PICTURE_TYPE_I && frame_->key_frame != 0;
      picture.lumaMean = sum / (static_cast<double>(frame_->width) * frame_->height);
      picture.primaries = frame_->color_primaries;
      picture.transfer = frame_->color_trc;
      picture.matrix = frame_->colorspace;
      picture.videoRange = frame_->color_range == AVCOL_RANGE_MPEG;
      pictures_.push_back(picture);
    } else {
      const int channels = frame_->ch_layout.nb_channels;
      for (int i = 0; i < frame_->nb_samples; ++i) {
        // The AAC decoder gives one float plane per channel. Taking sample i from each in turn
        // stores stereo as left, right, left, right.
        for (int channel = 0; channel < channels; ++channel) {
          sound_.push_back(reinterpret_cast<const float*>(frame_->extended_data[channel])[i]);
        }
      }
    }
    av_frame_unref(frame_);
  }
}

std::vector<Platform::PixelBuffer::Ref> movingPictures(int count, int width, int height,
                                                       bool noise) {
  // The fixed seed gives the same noise on every run.
  std::mt19937 random(7);
  std::vector<Platform::PixelBuffer::Ref> pictures;
  for (int index = 0; index < count; ++index) {
    auto picture =
        Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
    for (int plane = 0; plane < 2; ++plane) {
      const Platform::PixelPlane& rows = picture->plane(plane);
      // The second plane holds a pair of colour bytes for each of its pixels, so its rows are
      // twice as many bytes as they are wide.
      const std::int64_t bytes = rows.width * (plane == 0 ? 1 : 2);
      for (std::int64_t y = 0; y < rows.rows; ++y) {
        std::uint8_t* row = rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow);
        for (std::int64_t x = 0; x < bytes; ++x) {
          // Noise stays within 16 to 235. The luma pattern runs from 16 to 215 and moves 8 steps a
          // picture: the top left pixel is 16 in picture 0 and 24 in picture 1. Colour alternates
          // between 128 and 148 in bands of 16 bytes, which swap with each picture.
          row[x] = noise
                       ? static_cast<std::uint8_t>(16 + random() % 220)
                       : static_cast<std::uint8_t>(plane == 0 ? 16 + (x + y + 8 * index) % 200
                                                              : 128 + ((x / 16 + index) % 2) * 20);
        }
      }
    }
    pictures.push_back(picture);
  }
  return pictures;
}

std::optional<std::vector<int>> nalTypes(std::span<const std::uint8_t> sample) {
  std::vector<int> types;
  std::size_t at = 0;
  while (at < sample.size()) {
    // Four length bytes and at least one byte of the unit have to be left.
    if (sample.size() - at < 5) return std::nullopt;
    const std::size_t length = (std::size_t{sample[at]} << 24) |
                               (std::size_t{sample[at + 1]} << 16) |
                               (std::size_t{sample[at + 2]} << 8) | sample[at + 3];
    at += 4;
    // Comparing with what remains, instead of adding to `at`, can't overflow however large the
    // length is.
    if (length == 0 || length > sample.size() - at) return std::nullopt;
    // The type is the low five bits of the unit's first byte: 0x65 gives 5, an IDR slice.
    types.push_back(sample[at] & 0x1F);
    at += length;
  }
  return types;
}

}  // namespace OutputKitTests
