#include "Platform/Container/Remux.h"

#include <memory>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "Platform/Codec/CodecError.h"
#include "Platform/Container/MediaFile.h"

namespace Platform {

namespace {

tl::unexpected<Failure> cancelled() {
  return failed(std::make_error_code(std::errc::operation_canceled), "The copy was cancelled.");
}

int stopRequested(void* opaque) {
  return static_cast<const std::stop_token*>(opaque)->stop_requested() ? 1 : 0;
}

struct Output {
  AVFormatContext* context = nullptr;
  ~Output() {
    if (context == nullptr) return;
    avio_closep(&context->pb);
    avformat_free_context(context);
  }
};

}  // namespace

Expected<void> remux(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::stop_token stop) {
  quietLibavLog();
  if (stop.stop_requested()) return cancelled();
  auto input = MediaFile::open(from);
  if (!input) return failed(input.error());
  AVFormatContext* source = input->context();
  source->interrupt_callback = AVIOInterruptCB{&stopRequested, &stop};

  Output output;
  if (avformat_alloc_output_context2(&output.context, nullptr, "mp4", nullptr) < 0) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "The copy could not be prepared.");
  }
  std::vector<int> streamOf(source->nb_streams, -1);
  for (unsigned i = 0; i < source->nb_streams; ++i) {
    const AVCodecParameters* parameters = source->streams[i]->codecpar;
    const bool kept = parameters->codec_type == AVMEDIA_TYPE_VIDEO ||
                      parameters->codec_type == AVMEDIA_TYPE_AUDIO;
    if (!kept) continue;
    AVStream* stream = avformat_new_stream(output.context, nullptr);
    if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, parameters) < 0) {
      return failed(std::make_error_code(std::errc::not_enough_memory),
                    "The copy could not be prepared.");
    }
    stream->codecpar->codec_tag = 0;
    stream->time_base = source->streams[i]->time_base;
    streamOf[i] = stream->index;
  }
  AVDictionary* protocols = nullptr;
  av_dict_set(&protocols, "protocol_whitelist", "file", 0);
  const std::string address = "file:" + to.string();
  int status = avio_open2(&output.context->pb, address.c_str(), AVIO_FLAG_WRITE,
                          &source->interrupt_callback, &protocols);
  av_dict_free(&protocols);
  if (status < 0) return libavFailure(status, to.string() + " cannot be written.");
  status = avformat_write_header(output.context, nullptr);
  if (status < 0) return libavFailure(status, to.string() + " cannot be written.");

  // Each packet is held until the next of its stream, so that one the source gives without a
  // duration (a fragment's last sample, say) lasts until the next; the last of a stream lasts
  // as long as the one before it.
  struct Held {
    AVPacket* packet = nullptr;
    std::int64_t lastDuration = 0;
  };
  std::vector<Held> held(output.context->nb_streams);
  const auto freeHeld = [&] {
    for (Held& each : held) av_packet_free(&each.packet);
  };
  const auto writeHeld = [&](Held& each, std::int64_t nextDts) {
    AVPacket* packet = each.packet;
    if (packet->duration <= 0) {
      packet->duration = nextDts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE
                             ? nextDts - packet->dts
                             : each.lastDuration;
    }
    each.lastDuration = packet->duration;
    const int written = av_interleaved_write_frame(output.context, packet);
    av_packet_free(&each.packet);
    return written;
  };
  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "The copy ran out of memory.");
  }
  Expected<void> result;
  while (result) {
    if (stop.stop_requested()) {
      result = cancelled();
      break;
    }
    status = av_read_frame(source, packet);
    if (status == AVERROR_EOF) break;
    if (status < 0) {
      result = stop.stop_requested()
                   ? cancelled()
                   : libavFailure(status, from.string() + " could not be read to its end.");
      break;
    }
    const int into = streamOf[static_cast<std::size_t>(packet->stream_index)];
    if (into < 0) {
      av_packet_unref(packet);
      continue;
    }
    av_packet_rescale_ts(packet, source->streams[packet->stream_index]->time_base,
                         output.context->streams[into]->time_base);
    packet->stream_index = into;
    packet->pos = -1;
    Held& each = held[static_cast<std::size_t>(into)];
    if (each.packet != nullptr && (status = writeHeld(each, packet->dts)) < 0) {
      result = libavFailure(status, to.string() + " could not be written.");
      break;
    }
    each.packet = av_packet_clone(packet);
    av_packet_unref(packet);
    if (each.packet == nullptr) {
      result =
          failed(std::make_error_code(std::errc::not_enough_memory), "The copy ran out of memory.");
    }
  }
  av_packet_free(&packet);
  for (Held& each : held) {
    if (!result || each.packet == nullptr) continue;
    if ((status = writeHeld(each, AV_NOPTS_VALUE)) < 0) {
      result = libavFailure(status, to.string() + " could not be written.");
    }
  }
  freeHeld();
  if (!result) return result;
  status = av_write_trailer(output.context);
  if (status < 0) return libavFailure(status, to.string() + " could not be written.");
  return {};
}

}  // namespace Platform
