/*
 * Copies a time range of a media file packet by packet through libav. `cutRange` first opens and
 * seeks the source, then begins the destination, and finally loops over packets, shifting their
 * times and closing each output stream once it reaches the range's end. Three time units meet
 * here: the 1/600 s grid for the requested range, libav's global base for the seek and each
 * stream's own base for its packets. Failures pass through `refused`, and a requested stop takes
 * precedence over the libav error it may have caused.
 */
#include "Platform/Container/RangeCut.h"

#include <cmath>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "Platform/Codec/CodecError.h"
#include "Platform/Container/MediaFile.h"
#include "Platform/Container/StreamCopy.h"

namespace Platform {

namespace {

using Why = RangeCutFailure::Why;

constexpr AVRational gridTimeBase{1, 600};
// FFmpeg's own time base, spelled without its macro's C compound literal.
constexpr AVRational ffmpegTimeBase{1, AV_TIME_BASE};

tl::unexpected<RangeCutFailure> refused(Why why, Failure failure, std::string words = {}) {
  return tl::unexpected<RangeCutFailure>(
      RangeCutFailure{why, std::move(failure), std::move(words)});
}

tl::unexpected<RangeCutFailure> cancelled() {
  return refused(Why::cancelled, copyCancelled().value());
}

// A time in seconds on the 1/600 s grid; what is not a finite time counts as 0.
std::int64_t onGrid(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  // Far beyond any recording, and far from overflowing any stream's time base.
  constexpr double latest = 1e12;
  // Rounds to the nearest step: 1.5 s becomes 900 and 2.5 s becomes 1500.
  return std::llround(std::fmin(seconds, latest) * 600);
}

}  // namespace

RangeCutResult cutRange(const std::filesystem::path& from, const std::filesystem::path& to,
                        double start, double end, std::uint64_t maximumBytes,
                        std::stop_token stop) {
  quietLibavLog();
  if (stop.stop_requested()) return cancelled();
  auto input = MediaFile::open(from);
  if (!input) return refused(Why::unreadable, input.error());
  AVFormatContext* source = input->context();
  interruptWhenStopped(source, stop);
  auto copy = Mp4StreamCopy::prepare(source);
  if (!copy) return refused(Why::unreadable, copy.error());
  // Like the seek below, checked before `begin` is given the destination, so these refusals leave
  // it untouched.
  if (copy->streamCount() == 0) {
    return refused(Why::unreadable,
                   Failure{std::make_error_code(std::errc::invalid_argument),
                           from.string() + " has no stream an MPEG-4 file can carry."});
  }

  // Media times count from the file's own start.
  const std::int64_t origin = source->start_time == AV_NOPTS_VALUE ? 0 : source->start_time;
  const std::int64_t first = onGrid(start);
  // An end before the start becomes an empty stretch rather than a negative one.
  const std::int64_t last = std::max(onGrid(end), first);
  // With stream index -1 the seek takes its time in libav's global base, and the file's own start
  // has to be added because `first` counts from it.
  const std::int64_t seekTo = origin + av_rescale_q(first, gridTimeBase, ffmpegTimeBase);
  int status = av_seek_frame(source, -1, seekTo, AVSEEK_FLAG_BACKWARD);
  if (status < 0) {
    if (stop.stop_requested()) return cancelled();
    return refused(Why::unreadable,
                   libavFailure(status, from.string() + " cannot be cut.").value());
  }

  // An interrupted read or write also comes back as an error code, so the stop token is asked
  // first; otherwise a cancellation would be reported as a failure.
  const auto writing = [&](int code, const std::string& sentence) {
    if (stop.stop_requested()) return cancelled();
    return refused(Why::writing, libavFailure(code, sentence).value(), libavWords(code));
  };
  const std::string cannotWrite = to.string() + " could not be written.";
  status = copy->begin(to, source->interrupt_callback, "+faststart");
  if (status < 0) return writing(status, cannotWrite);

  // Per source stream: the shift that puts `start` at 0 and the shifted time the stream ends
  // at, both in the stream's own time base.
  struct Bounds {
    std::int64_t shift = 0;
    std::int64_t end = 0;
  };
  std::vector<Bounds> bounds(source->nb_streams);
  for (unsigned i = 0; i < source->nb_streams; ++i) {
    const AVRational base = source->streams[i]->time_base;
    // For a file starting at 0 and a cut from 1.5 s to 2.5 s, a 1/90000 time base gives a shift of
    // 135000 and an end of 90000.
    bounds[i].shift =
        av_rescale_q(origin, ffmpegTimeBase, base) + av_rescale_q(first, gridTimeBase, base);
    bounds[i].end = av_rescale_q(last - first, gridTimeBase, base);
  }

  // From here on, the loop stores its outcome in `result` and breaks instead of returning, so that
  // the packet is freed on every path.
  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) return writing(AVERROR(ENOMEM), cannotWrite);
  RangeCutResult result;
  std::size_t open = copy->streamCount();
  std::vector<bool> ended(copy->streamCount(), false);
  while (result && open > 0) {
    if (stop.stop_requested()) {
      result = cancelled();
      break;
    }
    status = av_read_frame(source, packet);
    // Running out of packets is no failure: a range reaching past the file's end copies what there
    // is.
    if (status == AVERROR_EOF) break;
    if (status < 0) {
      result = writing(status, from.string() + " could not be read to its end.");
      break;
    }
    const int into = copy->outputOf(packet->stream_index);
    // Packets of streams that are not copied or have already ended are dropped. `ended` is indexed
    // by output stream, `bounds` by source stream.
    if (into < 0 || ended[static_cast<std::size_t>(into)]) {
      av_packet_unref(packet);
      continue;
    }
    const Bounds& stream = bounds[static_cast<std::size_t>(packet->stream_index)];
    const AVRational base = source->streams[packet->stream_index]->time_base;
    // A missing time is a special marker value, and shifting it would turn it into a false time.
    // Packets from before the start come out with negative times.
    if (packet->pts != AV_NOPTS_VALUE) packet->pts -= stream.shift;
    if (packet->dts != AV_NOPTS_VALUE) packet->dts -= stream.shift;
    // Presentation order decides: with reordered pictures a later packet in the file may be
    // shown earlier.
    if (packet->pts != AV_NOPTS_VALUE && packet->pts >= stream.end) {
      ended[static_cast<std::size_t>(into)] = true;
      // Once no stream is open the loop stops, without reading the rest of the source.
      --open;
      status = copy->endStream(into, packet->dts, base);
      av_packet_unref(packet);
    } else {
      status = copy->write(packet, base, into);
    }
    if (status < 0) {
      // Tested after each packet, so the limit can be passed before the copy stops; exactly
      // `maximumBytes` is still allowed.
      result = writing(status, cannotWrite);
    } else if (static_cast<std::uint64_t>(copy->bytesWritten()) > maximumBytes) {
      result = refused(Why::tooLarge, Failure{std::make_error_code(std::errc::file_too_large),
                                              to.string() + " grew past " +
                                                  std::to_string(maximumBytes) + " bytes."});
    }
  }
  av_packet_free(&packet);
  // Only a copy that ran through without failure is finished.
  if (!result) return result;
  status = copy->finish();
  if (status < 0) return writing(status, cannotWrite);
  return {};
}

}  // namespace Platform
