/*
 * Translates libav's status numbers into the program's failures and holds the packet loop that
 * both encoders run after sending input. A failure joins the caller's sentence with libav's own
 * description of the number.
 */
#include "Platform/Codec/CodecError.h"

#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace Platform {

std::error_code libavError(int code) {
  // AVERROR(ENOMEM), which is -12 on Linux, becomes 12 and so compares equal to
  // std::errc::not_enough_memory.
  return std::error_code(code < 0 ? -code : code, std::generic_category());
}

std::string libavWords(int code) {
  char words[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, words, sizeof words);
  return words;
}

tl::unexpected<Failure> libavFailure(int code, const std::string& sentence) {
  return failed(libavError(code), sentence + " (" + libavWords(code) + ")");
}

Expected<void> receivePackets(AVCodecContext* encoder, AVPacket* packet,
                              std::vector<EncodedPacket>& out, const std::string& what) {
  while (true) {
    const int status = avcodec_receive_packet(encoder, packet);
    // EAGAIN asks for more input and EOF ends a drained stream; both are the normal way out.
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return {};
    if (status < 0) return libavFailure(status, what + " failed.");
    EncodedPacket encoded;
    encoded.bytes.assign(packet->data, packet->data + packet->size);
    encoded.pts = packet->pts;
    encoded.dts = packet->dts;
    encoded.duration = packet->duration;
    encoded.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    out.push_back(std::move(encoded));
    av_packet_unref(packet);
  }
}

void quietLibavLog() {
  // A static local is initialised once, even when several threads arrive together.
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)quiet;
}

}  // namespace Platform
