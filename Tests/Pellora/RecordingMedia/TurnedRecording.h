#pragma once

// A copy of a recording whose picture track asks to be shown turned, written through libavformat
// since the ffmpeg program of this system has no option that sets a display matrix.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace RecordingMediaTests {

// Copies `from` into an MPEG-4 file `to`, every stream as it is, the picture track with a display
// matrix that turns it clockwise by `clockwiseDegrees` (libavutil's own sense).
inline void copyTurned(const std::filesystem::path& from, const std::filesystem::path& to,
                       double clockwiseDegrees) {
  AVFormatContext* in = nullptr;
  ASSERT_EQ(avformat_open_input(&in, from.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(in, nullptr), 0);
  AVFormatContext* out = nullptr;
  ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, "mp4", to.c_str()), 0);
  for (unsigned i = 0; i < in->nb_streams; ++i) {
    AVStream* stream = avformat_new_stream(out, nullptr);
    ASSERT_NE(stream, nullptr);
    ASSERT_GE(avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar), 0);
    stream->codecpar->codec_tag = 0;
    stream->time_base = in->streams[i]->time_base;
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      std::uint8_t* matrix =
          av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t));
      ASSERT_NE(matrix, nullptr);
      av_display_rotation_set(reinterpret_cast<std::int32_t*>(matrix), clockwiseDegrees);
    }
  }
  ASSERT_GE(avio_open(&out->pb, to.c_str(), AVIO_FLAG_WRITE), 0);
  ASSERT_GE(avformat_write_header(out, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  while (av_read_frame(in, packet) >= 0) {
    av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                         out->streams[packet->stream_index]->time_base);
    packet->pos = -1;
    EXPECT_GE(av_interleaved_write_frame(out, packet), 0);
  }
  av_packet_free(&packet);
  EXPECT_GE(av_write_trailer(out), 0);
  avio_closep(&out->pb);
  avformat_free_context(out);
  avformat_close_input(&in);
}

}  // namespace RecordingMediaTests
