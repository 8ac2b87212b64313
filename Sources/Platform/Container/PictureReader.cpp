#include "Platform/Container/PictureReader.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/display.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "Platform/Codec/HdrPlan.h"

namespace Platform {

namespace {

constexpr AVRational nanoseconds{1, 1'000'000'000};

Failure readerFailure(const std::string& sentence) {
  return Failure{std::make_error_code(std::errc::invalid_argument), sentence};
}

// The colour the frame declares, as tags; what it leaves unspecified stays untagged.
ColourTags declaredColour(const AVFrame& frame) {
  ColourTags tags;
  const auto known = [](int code) { return code > 0 && code != 2 && code < 256; };
  if (known(frame.color_primaries)) {
    tags.primaries = static_cast<ColourPrimaries>(frame.color_primaries);
  }
  if (known(frame.color_trc))
    tags.transferFunction = static_cast<TransferFunction>(frame.color_trc);
  if (known(frame.colorspace)) tags.matrix = static_cast<YCbCrMatrix>(frame.colorspace);
  return tags;
}

// What the frame says about its light; a level of 0 is one the stream does not know.
LightLevels declaredLight(const AVFrame& frame) {
  LightLevels levels;
  const auto known = [](double candelas) {
    return candelas != 0 ? std::optional(candelas) : std::nullopt;
  };
  if (const AVFrameSideData* content =
          av_frame_get_side_data(&frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL)) {
    const auto* light = reinterpret_cast<const AVContentLightMetadata*>(content->data);
    levels.maxContentLight = known(light->MaxCLL);
    levels.maxFrameAverageLight = known(light->MaxFALL);
  }
  if (const AVFrameSideData* display =
          av_frame_get_side_data(&frame, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA)) {
    const auto* mastering = reinterpret_cast<const AVMasteringDisplayMetadata*>(display->data);
    if (mastering->has_luminance) {
      levels.masteringPeak = known(av_q2d(mastering->max_luminance));
      levels.masteringBlack = av_q2d(mastering->min_luminance);
    }
  }
  return levels;
}

// Whether the frame is kept 10 bits deep for its colour conversion: a wide-gamut or HDR picture
// deeper than 8 bits whose colour can be converted. The others are brought to 8 bits here.
bool keepsDepth(const AVFrame& frame, const ColourTags& tags, const LightLevels& levels) {
  const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  return format != nullptr && format->comp[0].depth > 8 && HdrPlan::isWanted(tags) &&
         HdrPlan::of(tags, levels, frame.width, frame.height).has_value();
}

// How many frame threads a decoder on threads of its own gets: one a processor the process may
// use, and one more, which keeps them busy while a picture waits on the one it is predicted
// from. Past eight, more bring a seek almost nothing, for the picture in flight each one holds
// and the decoding a seek throws away.
int pictureDecodingThreads() {
  constexpr int mostThreads = 8;
  const int processors = av_cpu_count();
  return processors > 1 ? std::min(processors + 1, mostThreads) : 1;
}

}  // namespace

PictureReader::PictureReader(MediaFile file, int stream)
    : file_(std::move(file)), stream_(stream) {}

PictureReader::~PictureReader() {
  sws_freeContext(scaler_);
  av_frame_free(&pending_);
  av_frame_free(&candidate_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&decoder_);
}

Expected<std::unique_ptr<PictureReader>> PictureReader::open(const MediaSource& source,
                                                             const MediaTime& at,
                                                             Decoding decoding) {
  auto file = MediaFile::open(source);
  if (!file) return failed(file.error());
  AVFormatContext* context = file->context();
  int stream = -1;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    const AVStream* candidate = context->streams[i];
    if (candidate->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        (candidate->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      stream = static_cast<int>(i);
      break;
    }
  }
  if (stream < 0) return failed(readerFailure(source.name() + " has no video."));
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    if (static_cast<int>(i) != stream) context->streams[i]->discard = AVDISCARD_ALL;
  }
  const AVCodecParameters* parameters = context->streams[stream]->codecpar;
  if (parameters->width < 1 || parameters->height < 1 || parameters->width > largestSide ||
      parameters->height > largestSide) {
    return failed(readerFailure(source.name() + " has pictures of an unusable size."));
  }
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (codec == nullptr) {
    return failed(readerFailure(source.name() + " has video of an unknown kind."));
  }

  std::unique_ptr<PictureReader> reader(new PictureReader(std::move(*file), stream));
  reader->decoder_ = avcodec_alloc_context3(codec);
  reader->packet_ = av_packet_alloc();
  reader->frame_ = av_frame_alloc();
  reader->candidate_ = av_frame_alloc();
  reader->pending_ = av_frame_alloc();
  if (reader->decoder_ == nullptr || reader->packet_ == nullptr || reader->frame_ == nullptr ||
      reader->candidate_ == nullptr || reader->pending_ == nullptr ||
      avcodec_parameters_to_context(reader->decoder_, parameters) < 0) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "There is no memory to read the video.");
  }
  reader->decoder_->thread_count =
      decoding == Decoding::onThreadsOfItsOwn ? pictureDecodingThreads() : 1;
  reader->decoder_->max_pixels = largestSide * largestSide;
  if (avcodec_open2(reader->decoder_, codec, nullptr) < 0) {
    return failed(readerFailure(source.name() + " has video that cannot be decoded."));
  }

  const AVStream* video = reader->file_.context()->streams[stream];
  const auto* matrix = reinterpret_cast<const std::int32_t*>(
      av_stream_get_side_data(video, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
  reader->turn_ = turnOf(matrix);

  reader->atNanoseconds_ = at.valid ? at.convertedRoundingDown(nanoseconds.den).value : 0;
  if (reader->atNanoseconds_ > 0) reader->seekBefore(reader->atNanoseconds_);
  return reader;
}

void PictureReader::seekBefore(std::int64_t atNanoseconds) {
  const AVStream* video = file_.context()->streams[stream_];
  // A time past what nanoseconds can hold is not sought, only decoded towards.
  std::int64_t fromStart = 0;
  if (__builtin_add_overflow(atNanoseconds, file_.startNanoseconds(), &fromStart)) return;
  const std::int64_t target = av_rescale_q(fromStart, nanoseconds, video->time_base);
  // Without a seek the pictures before the time are decoded and dropped: slower, still right.
  av_seek_frame(file_.context(), stream_, target, AVSEEK_FLAG_BACKWARD);
}

void PictureReader::seek(const MediaTime& at, const MediaTime& from) {
  const auto inNanoseconds = [](const MediaTime& time) {
    return time.valid ? time.convertedRoundingDown(nanoseconds.den).value : 0;
  };
  avcodec_flush_buffers(decoder_);
  av_frame_unref(candidate_);
  av_frame_unref(pending_);
  hasCandidate_ = false;
  hasPending_ = false;
  reading_ = true;
  draining_ = false;
  ended_ = false;
  const std::int64_t atNanoseconds = inNanoseconds(at);
  atNanoseconds_ = std::min(inNanoseconds(from), atNanoseconds);
  seekBefore(std::max<std::int64_t>(atNanoseconds, 0));
}

std::int64_t PictureReader::mediaNanoseconds(const AVFrame& frame) const {
  const AVStream* video = file_.context()->streams[stream_];
  const std::int64_t stamp = frame.best_effort_timestamp;
  if (stamp == AV_NOPTS_VALUE) return atNanoseconds_;
  std::int64_t sinceStart = 0;
  // A stamp a damaged file puts past what nanoseconds can hold counts as having none.
  if (__builtin_sub_overflow(av_rescale_q(stamp, video->time_base, nanoseconds),
                             file_.startNanoseconds(), &sinceStart)) {
    return atNanoseconds_;
  }
  return sinceStart;
}

bool PictureReader::decodeOne() {
  while (true) {
    const int received = avcodec_receive_frame(decoder_, frame_);
    if (received == 0) return true;
    if (received == AVERROR_EOF || draining_) return false;
    if (!reading_) {
      draining_ = true;
      avcodec_send_packet(decoder_, nullptr);
      continue;
    }
    const int read = av_read_frame(file_.context(), packet_);
    if (read < 0) {
      // The end of the file, or damage the demuxer cannot read past: what was read is shown.
      reading_ = false;
      continue;
    }
    if (packet_->stream_index == stream_) {
      // A damaged packet is passed over; the decoder picks up at the next one it can use.
      avcodec_send_packet(decoder_, packet_);
    }
    av_packet_unref(packet_);
  }
}

Expected<std::optional<DecodedPicture>> PictureReader::next() {
  while (true) {
    AVFrame* shown = nullptr;
    if (hasPending_) {
      hasPending_ = false;
      shown = pending_;
    } else if (ended_ || !decodeOne()) {
      ended_ = true;
      // The last picture before the time asked for is still on screen at its end.
      if (!hasCandidate_) return std::optional<DecodedPicture>();
      hasCandidate_ = false;
      shown = candidate_;
    } else if (mediaNanoseconds(*frame_) < atNanoseconds_) {
      // Before the time asked for: kept until a later one shows whether it has ended.
      av_frame_unref(candidate_);
      av_frame_move_ref(candidate_, frame_);
      hasCandidate_ = true;
      continue;
    } else if (hasCandidate_ && mediaNanoseconds(*frame_) > atNanoseconds_) {
      // The kept one is still on screen at the time asked for: it comes first.
      av_frame_unref(pending_);
      av_frame_move_ref(pending_, frame_);
      hasPending_ = true;
      hasCandidate_ = false;
      shown = candidate_;
    } else {
      hasCandidate_ = false;
      shown = frame_;
    }
    auto picture = convert(*shown);
    av_frame_unref(shown);
    if (!picture) return failed(picture.error());
    // With every pooled picture still held, this one is passed over.
    if (picture->pixels) return std::optional(std::move(*picture));
  }
}

Expected<DecodedPicture> PictureReader::convert(const AVFrame& frame) {
  const int width = frame.width;
  const int height = frame.height;
  if (width < 1 || height < 1 || width > largestSide || height > largestSide) {
    return failed(readerFailure("A picture of the video has an unusable size."));
  }
  const std::int64_t turnedWidth = turn_.swapsSides() ? height : width;
  const std::int64_t turnedHeight = turn_.swapsSides() ? width : height;
  const ColourTags tags = declaredColour(frame);
  const LightLevels levels = declaredLight(frame);
  const bool deep = keepsDepth(frame, tags, levels);
  const PixelFormat format =
      deep ? PixelFormat::yuv420TenBitVideoRange : PixelFormat::yuv420VideoRange;
  if (!pool_ || pool_->width() != turnedWidth || pool_->height() != turnedHeight ||
      pool_->format() != format) {
    pool_ = std::make_unique<PixelBufferPool>(turnedWidth, turnedHeight, format, poolLimit);
    stored_.reset();
  }
  PixelBuffer::Ref target = pool_->take();
  if (!target) return DecodedPicture{nullptr, MediaTime::invalid()};
  if (!turn_.isNone() && !stored_) stored_ = PixelBuffer::make(width, height, format);
  PixelBuffer& into = turn_.isNone() ? *target : *stored_;

  scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(frame.format),
                                 width, height, deep ? AV_PIX_FMT_P010LE : AV_PIX_FMT_NV12,
                                 SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (scaler_ == nullptr)
    return failed(readerFailure("A picture of the video cannot be converted."));
  // The matrix stays the stream's own (it is converted later, by what the tags say); only the
  // range becomes video range.
  const int matrix =
      frame.colorspace > 0 && frame.colorspace < 11 ? frame.colorspace : SWS_CS_DEFAULT;
  const int fullRange = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
  if (!colourSet_ || matrix != matrix_ || fullRange != fullRange_ || deep != deep_) {
    const int* coefficients = sws_getCoefficients(matrix);
    sws_setColorspaceDetails(scaler_, coefficients, fullRange, coefficients, 0, 0, 1 << 16,
                             1 << 16);
    colourSet_ = true;
    matrix_ = matrix;
    fullRange_ = fullRange;
    deep_ = deep;
  }
  std::uint8_t* const planes[4] = {into.plane(0).data, into.plane(1).data, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(into.plane(0).bytesPerRow),
                          static_cast<int>(into.plane(1).bytesPerRow), 0, 0};
  if (sws_scale(scaler_, frame.data, frame.linesize, 0, height, planes, strides) <= 0) {
    return failed(readerFailure("A picture of the video cannot be converted."));
  }
  if (!turn_.isNone()) turnInto(*stored_, *target, turn_);
  target->setColourTags(tags);
  target->setLightLevels(levels);
  return DecodedPicture{target, MediaTime::make(mediaNanoseconds(frame), nanoseconds.den)};
}

}  // namespace Platform
