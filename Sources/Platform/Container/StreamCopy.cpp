/*
 * Builds an MPEG-4 file from packets that are already encoded. `prepare` maps source streams to
 * output streams, `begin` opens the destination and writes the header, `write` takes each packet
 * and `finish` completes the file. They must run in that order, since the header settles the time
 * bases that `write` converts to. Each output stream runs one packet behind its input, because a
 * packet's duration may only be known from the one after it.
 */
#include "Platform/Container/StreamCopy.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

namespace Platform {

namespace {

// A nonzero result makes libav abandon the blocking call.
int stopRequested(void* opaque) {
  return static_cast<const std::stop_token*>(opaque)->stop_requested() ? 1 : 0;
}

}  // namespace

tl::unexpected<Failure> copyCancelled() {
  return failed(std::make_error_code(std::errc::operation_canceled), "The copy was cancelled.");
}

void interruptWhenStopped(AVFormatContext* source, const std::stop_token& stop) {
  source->interrupt_callback = AVIOInterruptCB{&stopRequested, const_cast<std::stop_token*>(&stop)};
}

struct Mp4StreamCopy::State {
  struct Held {
    AVPacket* packet = nullptr;
    std::int64_t lastDuration = 0;
    bool ended = false;
  };

  AVFormatContext* context = nullptr;
  // Indexed by source stream: video, data and sound, with the data left out, give {0, -1, 1}.
  // `held` is indexed by output stream.
  std::vector<int> streamOf;
  std::vector<Held> held;

  // Freeing the context does not close `pb`, so that comes first. Packets still held after a
  // failure are released unwritten.
  ~State() {
    for (Held& each : held) av_packet_free(&each.packet);
    if (context == nullptr) return;
    avio_closep(&context->pb);
    avformat_free_context(context);
  }

  // Writes the held packet of the stream, giving it a duration up to `nextDts` (in the output's
  // time base) when the source gave none.
  int writeHeld(Held& each, std::int64_t nextDts) {
    AVPacket* packet = each.packet;
    // A packet at dts 3000 followed by one at 6000 gets a duration of 3000. The last of a stream
    // has no successor and repeats the duration before it, or 0 when there was none.
    if (packet->duration <= 0) {
      packet->duration = nextDts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE
                             ? nextDts - packet->dts
                             : each.lastDuration;
    }
    each.lastDuration = packet->duration;
    // The muxer takes over the packet's data even when it fails, so only the empty shell is left
    // to free.
    const int written = av_interleaved_write_frame(context, packet);
    av_packet_free(&each.packet);
    return written;
  }
};

Mp4StreamCopy::Mp4StreamCopy(std::unique_ptr<State> state) : state_(std::move(state)) {}
Mp4StreamCopy::Mp4StreamCopy(Mp4StreamCopy&&) noexcept = default;
Mp4StreamCopy& Mp4StreamCopy::operator=(Mp4StreamCopy&&) noexcept = default;
Mp4StreamCopy::~Mp4StreamCopy() = default;

Expected<Mp4StreamCopy> Mp4StreamCopy::prepare(const AVFormatContext* source) {
  const auto outOfMemory = [] {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "The copy could not be prepared.");
  };
  auto state = std::make_unique<State>();
  if (avformat_alloc_output_context2(&state->context, nullptr, "mp4", nullptr) < 0) {
    return outOfMemory();
  }
  state->streamOf.assign(source->nb_streams, -1);
  for (unsigned i = 0; i < source->nb_streams; ++i) {
    const AVCodecParameters* parameters = source->streams[i]->codecpar;
    // The query answers 0 for no and a negative number when it cannot tell, so only 1 keeps a
    // stream.
    const bool kept = (parameters->codec_type == AVMEDIA_TYPE_VIDEO ||
                       parameters->codec_type == AVMEDIA_TYPE_AUDIO) &&
                      avformat_query_codec(state->context->oformat, parameters->codec_id,
                                           FF_COMPLIANCE_NORMAL) == 1;
    if (!kept) continue;
    AVStream* stream = avformat_new_stream(state->context, nullptr);
    if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, parameters) < 0) {
      return outOfMemory();
    }
    // A tag from the source's container may not fit MPEG-4; zero lets the muxer pick its own.
    stream->codecpar->codec_tag = 0;
    // Only a wish: writing the header may replace this time base, so `write` reads it from the
    // stream again.
    stream->time_base = source->streams[i]->time_base;
    state->streamOf[i] = stream->index;
  }
  state->held.resize(state->context->nb_streams);
  return Mp4StreamCopy(std::move(state));
}

int Mp4StreamCopy::outputOf(int sourceStream) const {
  if (sourceStream < 0 || static_cast<std::size_t>(sourceStream) >= state_->streamOf.size()) {
    return -1;
  }
  return state_->streamOf[static_cast<std::size_t>(sourceStream)];
}

std::size_t Mp4StreamCopy::streamCount() const { return state_->held.size(); }

int Mp4StreamCopy::begin(const std::filesystem::path& to, const AVIOInterruptCB& interrupt,
                         const char* movflags) {
  AVDictionary* protocols = nullptr;
  av_dict_set(&protocols, "protocol_whitelist", "file", 0);
  // The prefix keeps a path with a colon, such as `take:2.mp4`, from being read as a protocol
  // name.
  const std::string address = "file:" + to.string();
  AVFormatContext* context = state_->context;
  context->interrupt_callback = interrupt;
  // Moving the index to the front reads the file back by its name, through the same protocols.
  av_freep(&context->url);
  av_freep(&context->protocol_whitelist);
  context->url = av_strdup(address.c_str());
  context->protocol_whitelist = av_strdup("file");
  if (context->url == nullptr || context->protocol_whitelist == nullptr) return AVERROR(ENOMEM);
  int status = avio_open2(&context->pb, address.c_str(), AVIO_FLAG_WRITE, &interrupt, &protocols);
  av_dict_free(&protocols);
  if (status < 0) return status;
  AVDictionary* options = nullptr;
  if (movflags != nullptr) av_dict_set(&options, "movflags", movflags, 0);
  status = avformat_write_header(context, &options);
  av_dict_free(&options);
  return status;
}

int Mp4StreamCopy::write(AVPacket* packet, AVRational from, int into) {
  State::Held& each = state_->held[static_cast<std::size_t>(into)];
  if (each.ended) {
    av_packet_unref(packet);
    return 0;
  }
  av_packet_rescale_ts(packet, from, state_->context->streams[into]->time_base);
  packet->stream_index = into;
  packet->pos = -1;
  int status = 0;
  // The packet held earlier goes out first, with the new one's dts as its end; if that fails, the
  // new one is not kept.
  if (each.packet != nullptr) status = state_->writeHeld(each, packet->dts);
  if (status >= 0) {
    each.packet = av_packet_clone(packet);
    if (each.packet == nullptr) status = AVERROR(ENOMEM);
  }
  av_packet_unref(packet);
  return status;
}

int Mp4StreamCopy::endStream(int into, std::int64_t nextDts, AVRational from) {
  State::Held& each = state_->held[static_cast<std::size_t>(into)];
  each.ended = true;
  if (each.packet == nullptr) return 0;
  // The missing timestamp is passed on unscaled, as `writeHeld` compares against that exact value.
  const std::int64_t until =
      nextDts == AV_NOPTS_VALUE
          ? AV_NOPTS_VALUE
          : av_rescale_q(nextDts, from, state_->context->streams[into]->time_base);
  return state_->writeHeld(each, until);
}

// The held packets must go out before the trailer, which flushes the interleaving queue and writes
// the index. The first failure ends the work without a trailer.
int Mp4StreamCopy::finish() {
  for (std::size_t i = 0; i < state_->held.size(); ++i) {
    State::Held& each = state_->held[i];
    each.ended = true;
    if (each.packet == nullptr) continue;
    const int status = state_->writeHeld(each, AV_NOPTS_VALUE);
    if (status < 0) return status;
  }
  return av_write_trailer(state_->context);
}

// Zero until `begin` has opened the destination.
std::int64_t Mp4StreamCopy::bytesWritten() const {
  const AVIOContext* io = state_->context->pb;
  return io == nullptr ? 0 : avio_tell(const_cast<AVIOContext*>(io));
}

}  // namespace Platform
