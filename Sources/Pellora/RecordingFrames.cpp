/*
 * Decodes single pictures and evenly spaced strips from a recording. Both frame and strip get a
 * PictureMaker from makerFor and call pictureAt, which seeks, reads forward to the first picture
 * inside the moment's tolerance and scales it down if it is too wide. strip uses one maker for all
 * its moments, so they share a reader and a scaler; frame opens a new one for each call. The stop
 * token is looked at between pictures, not while one is being decoded.
 */
#include "Pellora/RecordingFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "Platform/Codec/PictureImage.h"
#include "Platform/Codec/PictureScaler.h"
#include "Platform/Container/PictureReader.h"

namespace Pellora::RecordingFrames {

namespace {

// Seconds as a media time a seek can take: at 0 or later and far inside what nanoseconds hold.
Platform::MediaTime mediaTime(double seconds) {
  // A quarter of the 64-bit range is about 73 years of nanoseconds. A stretch that would begin
  // before the recording is moved to 0. A NaN would pass through the clamp, so callers must give
  // finite seconds.
  constexpr double latest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 4);
  const double nanoseconds = std::clamp(seconds * 1e9, 0.0, latest);
  return Platform::MediaTime::make(static_cast<std::int64_t>(nanoseconds),
                                   Platform::MediaTime::nanosecondTimescale);
}

// Makes the pictures of one recording at the widths asked, keeping its scaler while the size
// stays the same.
class PictureMaker {
 public:
  PictureMaker(std::unique_ptr<Platform::PictureReader> reader, double width)
      : reader_(std::move(reader)), width_(std::floor(width)) {}

  Platform::Image::Ref pictureAt(const Moment& moment, const std::stop_token& stop) {
    reader_->seek(mediaTime(moment.seconds), mediaTime(moment.seconds - moment.tolerance));
    while (!stop.stop_requested()) {
      auto picture = reader_->next();
      if (!picture || !*picture) return nullptr;
      const double at = (*picture)->time.seconds();
      // The picture on screen at the start of the stretch may have begun before it.
      if (at < moment.seconds - moment.tolerance) continue;
      // A picture past the stretch ends the search. For 10 s with a tolerance of 0.1, a picture at
      // 9.88 is skipped, one at 9.92 is taken, and one at 10.2 gives null.
      if (at > moment.seconds + moment.tolerance) return nullptr;
      return imageOf(*(*picture)->pixels);
    }
    return nullptr;
  }

 private:
  Platform::Image::Ref imageOf(const Platform::PixelBuffer& picture) {
    // The cap at 1e9 comes before the cast, because converting a double too large for the integer,
    // infinity included, is undefined.
    const std::int64_t width =
        std::min(static_cast<std::int64_t>(std::min(width_, 1e9)), picture.width());
    if (width == picture.width()) return orNull(Platform::imageOf(picture));
    // A 1920 by 1080 picture at width 320 becomes 180 high; a very flat one still gets one row.
    const std::int64_t height = std::max<std::int64_t>(
        1, std::llround(static_cast<double>(picture.height()) * static_cast<double>(width) /
                        static_cast<double>(picture.width())));
    if (!scaler_ || scaledWidth_ != width || scaledHeight_ != height) {
      scaler_ = std::make_unique<Platform::PictureScaler>(width, height);
      scaledWidth_ = width;
      scaledHeight_ = height;
    }
    const auto scaled = scaler_->scale(picture);
    if (!scaled) return nullptr;
    return orNull(Platform::imageOf(**scaled));
  }

  static Platform::Image::Ref orNull(Platform::Expected<Platform::Image::Ref> image) {
    return image ? *image : nullptr;
  }

  std::unique_ptr<Platform::PictureReader> reader_;
  double width_;
  std::unique_ptr<Platform::PictureScaler> scaler_;
  std::int64_t scaledWidth_ = 0;
  std::int64_t scaledHeight_ = 0;
};

std::optional<PictureMaker> makerFor(const Platform::MediaSource& recording, double width) {
  // The negated comparison refuses a NaN width too.
  if (!(width >= 1)) return std::nullopt;
  auto reader = Platform::PictureReader::open(recording, Platform::MediaTime::make(0, 1));
  if (!reader) return std::nullopt;
  return PictureMaker(std::move(*reader), width);
}

}  // namespace

Platform::Image::Ref frame(const Platform::MediaSource& recording, double seconds, double width,
                           std::stop_token stop) {
  if (!std::isfinite(seconds) || stop.stop_requested()) return nullptr;
  auto maker = makerFor(recording, width);
  if (!maker) return nullptr;
  return maker->pictureAt({seconds, frameTolerance}, stop);
}

std::vector<Moment> stripMoments(int count, double duration) {
  if (count <= 0 || !std::isfinite(duration) || duration <= 0) return {};
  const double slice = duration / count;
  std::vector<Moment> moments;
  // Four pictures over 60 seconds give slices of 15: moments at 7.5, 22.5, 37.5 and 52.5, each
  // with a tolerance of 7.5, so neighbouring stretches meet without a gap.
  for (int i = 0; i < count; ++i) moments.push_back({slice * (i + 0.5), slice * 0.5});
  return moments;
}

std::vector<Platform::Image::Ref> strip(const Platform::MediaSource& recording, int count,
                                        double duration, double width, std::stop_token stop) {
  const std::vector<Moment> moments = stripMoments(count, duration);
  if (moments.empty() || stop.stop_requested()) return {};
  std::vector<Platform::Image::Ref> pictures(moments.size());
  auto maker = makerFor(recording, width);
  if (!maker) return pictures;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    pictures[i] = maker->pictureAt(moments[i], stop);
    // Checked after the last picture as well: a null left by the stop must not pass for a picture
    // that could not be made.
    if (stop.stop_requested()) return {};
  }
  return pictures;
}

}  // namespace Pellora::RecordingFrames
