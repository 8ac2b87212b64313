/*
 * Opens a media source and takes its duration and its counts of sound and video streams from
 * libavformat's context.
 */
#include "Platform/Container/ContainerProbe.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "Platform/Container/MediaFile.h"

namespace Platform {

Expected<ContainerFacts> probeContainer(const MediaSource& source) {
  auto file = MediaFile::open(source);
  if (!file) return failed(file.error());
  // Borrowed from `file`, which must outlive it.
  const AVFormatContext* context = file->context();

  ContainerFacts result;
  // libavformat counts this duration in AV_TIME_BASE units, so 2500000 becomes 2.5 seconds; an
  // unknown or negative one leaves the field as it was.
  if (context->duration != AV_NOPTS_VALUE && context->duration >= 0) {
    result.seconds = static_cast<double>(context->duration) / AV_TIME_BASE;
  }
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    const AVStream* stream = context->streams[i];
    const AVMediaType type = stream->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_AUDIO) ++result.soundStreams;
    // A cover picture rides in a video stream but is no video.
    const bool cover = (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    if (type == AVMEDIA_TYPE_VIDEO && !cover) ++result.videoStreams;
  }
  return result;
}

}  // namespace Platform
