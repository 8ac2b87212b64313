/*
 * Decides whether a picture's colour can be brought to SDR, and from what peak. `of` is a chain of
 * checks, each with its own sentence on failure, and the later ones lean on the earlier: the tags
 * are dereferenced only once all three are known to be present, and the light levels are compared
 * with each other only once they are in range. Nothing is kept between calls.
 */
#include "Platform/Codec/HdrPlan.h"

#include <cmath>
#include <system_error>

namespace Platform {

namespace {

Failure unusable(const std::string& sentence) {
  return Failure{std::make_error_code(std::errc::invalid_argument), sentence};
}

// Code points H.273 defines; the others are reserved.
bool definedPrimaries(int code) { return (code >= 1 && code <= 12 && code != 3) || code == 22; }
bool definedTransfer(int code) { return code >= 1 && code <= 18 && code != 3; }
bool definedMatrix(int code) { return code >= 0 && code <= 14 && code != 3; }

bool isSdrTransfer(TransferFunction transfer) {
  return transfer == TransferFunction::bt709 || transfer == TransferFunction::bt601 ||
         transfer == TransferFunction::bt2020TenBit ||
         transfer == TransferFunction::bt2020TwelveBit;
}

// An absent level passes, as a stream need not state one; a stated level must be finite, above 0
// and at most 10000.
bool isLight(const std::optional<double>& candelas) {
  return !candelas ||
         (std::isfinite(*candelas) && *candelas > 0 && *candelas <= HdrPlan::brightest);
}

}  // namespace

bool HdrPlan::isWanted(const ColourTags& tags) {
  return tags.primaries == ColourPrimaries::bt2020 ||
         tags.transferFunction == TransferFunction::pq ||
         tags.transferFunction == TransferFunction::hlg;
}

Expected<HdrPlan> HdrPlan::of(const ColourTags& tags, const LightLevels& levels, std::int64_t width,
                              std::int64_t height) {
  if (!isWanted(tags)) return failed(unusable("its colour is neither wide-gamut nor HDR"));
  if (!tags.primaries || !tags.transferFunction || !tags.matrix) {
    return failed(unusable("its colour is described only in part"));
  }
  if (!definedPrimaries(static_cast<int>(*tags.primaries)) ||
      !definedTransfer(static_cast<int>(*tags.transferFunction)) ||
      !definedMatrix(static_cast<int>(*tags.matrix))) {
    return failed(unusable("its colour description is out of range"));
  }
  const TransferFunction transfer = *tags.transferFunction;
  const bool toneMapped = transfer == TransferFunction::pq || transfer == TransferFunction::hlg;
  // `isWanted` is content with one sign of wide or HDR colour, so tags that match only in part get
  // this far: PQ with BT.709 primaries is refused here.
  if (*tags.primaries != ColourPrimaries::bt2020 || *tags.matrix != YCbCrMatrix::bt2020 ||
      (!toneMapped && !isSdrTransfer(transfer))) {
    return failed(unusable("its colour description contradicts itself"));
  }
  if (width < 4 || height < 4 || width % 2 != 0 || height % 2 != 0) {
    return failed(unusable("its pictures are of an odd size or smaller than 4 x 4"));
  }
  // Without a tone map the peak stays 1 and the light levels are not looked at, so bad ones do not
  // refuse such a picture.
  if (!toneMapped) return HdrPlan{tags, 1, false};

  // Black may be 0, unlike the other levels. Its range test is negated so that a not-a-number
  // value, which fails both comparisons, is refused too.
  if (!isLight(levels.maxContentLight) || !isLight(levels.maxFrameAverageLight) ||
      !isLight(levels.masteringPeak) ||
      (levels.masteringBlack &&
       !(*levels.masteringBlack >= 0 && *levels.masteringBlack < brightest))) {
    return failed(unusable("its light levels are out of range"));
  }
  // A frame average equal to the maximum passes; a black equal to the peak does not.
  if ((levels.maxContentLight && levels.maxFrameAverageLight &&
       *levels.maxFrameAverageLight > *levels.maxContentLight) ||
      (levels.masteringPeak && levels.masteringBlack &&
       *levels.masteringBlack >= *levels.masteringPeak)) {
    return failed(unusable("its light levels contradict each other"));
  }
  // The brightest pixel the stream holds, else its mastering display's white.
  const double peak = levels.maxContentLight ? *levels.maxContentLight
                      : levels.masteringPeak ? *levels.masteringPeak
                                             : usualPeak;
  // A stated 4000 cd/m² gives 40; with neither level stated, 1000 / 100 gives 10.
  return HdrPlan{tags, peak / sdrWhite, true};
}

}  // namespace Platform
