/*
 * Splits a picture into bands of rows, one `HdrBand` for each, and converts them together. `make`
 * fixes the bands and the helper threads once; `convert` then shares a `Job` on its own stack
 * among the bands and reads the outcome when they are done. The bands write different rows of one
 * result, so the failure flag is the only thing they write in common.
 */
#include "Platform/Codec/HdrToSdr.h"

#include <algorithm>
#include <atomic>

namespace Platform {

namespace {

Failure conversionFailure(const std::string& sentence) {
  return Failure{std::make_error_code(std::errc::invalid_argument), sentence};
}

}  // namespace

struct HdrToSdr::Job {
  HdrToSdr* converter;
  const PixelBuffer* from;
  PixelBuffer* into;
  // Atomic because bands on different threads may set it; it only ever goes from false to true, so
  // their order does not matter.
  std::atomic<bool> failed{false};
};

HdrToSdr::HdrToSdr(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan)
    : width_(width), height_(height), format_(format), plan_(plan) {}

HdrToSdr::~HdrToSdr() = default;

int HdrToSdr::bandsFor(std::int64_t width, std::int64_t height) {
  return width * height >= 1280 * 720 ? rowBandsHere() : 1;
}

Expected<std::unique_ptr<HdrToSdr>> HdrToSdr::make(std::int64_t width, std::int64_t height,
                                                   PixelFormat format, const HdrPlan& plan,
                                                   int bands) {
  if (format != PixelFormat::yuv420VideoRange && format != PixelFormat::yuv420TenBitVideoRange) {
    return failed(conversionFailure("Only 4:2:0 pictures are tone mapped."));
  }
  std::unique_ptr<HdrToSdr> converter(new HdrToSdr(width, height, format, plan));
  // A picture with fewer than `leastBandRows` rows divides to 0, which the clamp lifts to one
  // band. The crew is one thread short of the count because the caller's thread takes a band too.
  const std::int64_t count =
      std::clamp<std::int64_t>(std::min<std::int64_t>(bands, height / leastBandRows), 1, 8);
  // Without a crew (no threads to give) the picture is converted in one band, as on a small
  // machine.
  converter->crew_ = HelperCrew::startedOrNone(static_cast<int>(count - 1), "Tessary HDR band");
  const std::int64_t made = converter->crew_ ? count : 1;
  std::int64_t first = 0;
  for (std::int64_t band = 1; band <= made; ++band) {
    const std::int64_t end = rowBandEnd(height, band, made);
    auto converted = HdrBand::make(width, height, format, plan, first, end);
    if (!converted) return failed(std::move(converted.error()));
    converter->bands_.push_back(std::move(*converted));
    // Each band starts where the last ended, so no row is skipped or written twice.
    first = end;
  }
  return converter;
}

bool HdrToSdr::fits(std::int64_t width, std::int64_t height, PixelFormat format,
                    const HdrPlan& plan) const {
  return width == width_ && height == height_ && format == format_ && plan == plan_;
}

void HdrToSdr::convertBand(void* job, int band) {
  Job& done = *static_cast<Job*>(job);
  if (!done.converter->bands_[static_cast<std::size_t>(band)]->convert(*done.from, *done.into)) {
    done.failed = true;
  }
}

Expected<void> HdrToSdr::convert(const PixelBuffer& from, PixelBuffer& into) {
  // The plan is compared with itself here, so only size and format are tested; a caller whose
  // pictures change colour asks `fits` with the new plan first.
  if (!fits(from.width(), from.height(), from.format(), plan_) ||
      into.format() != PixelFormat::yuv420VideoRange || into.width() != width_ ||
      into.height() != height_) {
    return failed(conversionFailure("The picture is not of the size and kind prepared for."));
  }
  // The job lives in this frame, so every band has to be finished before `convert` returns.
  Job job{this, &from, &into};
  if (crew_) {
    crew_->run(&HdrToSdr::convertBand, &job);
  } else {
    convertBand(&job, 0);
  }
  // One failed band does not stop the others, so `into` may be partly written by now.
  if (job.failed) return failed(conversionFailure("The picture's colour could not be converted."));
  return {};
}

}  // namespace Platform
