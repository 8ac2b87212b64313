/*
 * Packets pass from the demuxer through `Mp4StreamCopy` one at a time, in the order read, until
 * the input ends, a step fails or the token asks to stop. The header is written before the first
 * packet and the index only after the input's end. One packet object serves the whole loop and is
 * emptied on each pass.
 */
#include "Platform/Container/Remux.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "Platform/Codec/CodecError.h"
#include "Platform/Container/MediaFile.h"
#include "Platform/Container/StreamCopy.h"

namespace Platform {

Expected<void> remux(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::stop_token stop) {
  quietLibavLog();
  if (stop.stop_requested()) return copyCancelled();
  auto input = MediaFile::open(from);
  if (!input) return failed(input.error());
  AVFormatContext* source = input->context();
  interruptWhenStopped(source, stop);

  auto copy = Mp4StreamCopy::prepare(source);
  if (!copy) return failed(copy.error());
  const auto cannotWrite = [&](int status) {
    return libavFailure(status, to.string() + " cannot be written.");
  };
  const auto couldNotWrite = [&](int status) {
    return libavFailure(status, to.string() + " could not be written.");
  };
  // The source's callback also guards the writes; it points at `stop`, which outlives both files
  // here.
  int status = copy->begin(to, source->interrupt_callback, nullptr);
  if (status < 0) return cannotWrite(status);

  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "The copy ran out of memory.");
  }
  Expected<void> result;
  while (result) {
    if (stop.stop_requested()) {
      result = copyCancelled();
      break;
    }
    status = av_read_frame(source, packet);
    if (status == AVERROR_EOF) break;
    if (status < 0) {
      // An interrupted read comes back as an ordinary error, so the token tells a cancellation
      // from damage.
      result = stop.stop_requested()
                   ? copyCancelled()
                   : libavFailure(status, from.string() + " could not be read to its end.");
      break;
    }
    const int into = copy->outputOf(packet->stream_index);
    if (into < 0) {
      av_packet_unref(packet);
      continue;
    }
    status = copy->write(packet, source->streams[packet->stream_index]->time_base, into);
    if (status < 0) result = couldNotWrite(status);
  }
  av_packet_free(&packet);
  // After a failure `finish` is skipped, so the destination is left without its index.
  if (!result) return result;
  status = copy->finish();
  if (status < 0) return couldNotWrite(status);
  return {};
}

}  // namespace Platform
