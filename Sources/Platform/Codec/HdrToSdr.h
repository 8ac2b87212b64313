#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/HdrBand.h"
#include "Platform/Codec/HdrPlan.h"
#include "Platform/Dispatch/HelperCrew.h"
#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Converts wide-gamut and high-dynamic-range pictures to '420v' BT.709 SDR in one pass over the
// picture. zimg turns the source's Y'CbCr (4:2:0, 8 or 10 bits) into linear light of BT.709
// primaries, with the exact BT.2020, PQ and HLG conversions (HLG's system gamma for its
// 1000 cd/m² reference display included); as each row of light comes out, the Möbius tone map
// (on the brightest of the three components, so that hues keep their ratios) brings the plan's
// peak down to SDR white, and the BT.709 display gamma, matrix and 4:2:0 chroma (co-sited to the
// left, filtered as zimg's bilinear filter does) finish the row into the result. A large
// picture is converted in bands of rows at once, on helper threads of the converter's own
// beside the caller's, to the same bytes as in one. Every buffer is made with the converter, for
// one size, format and plan; converting allocates nothing. One converter belongs to one thread
// at a time.
class HdrToSdr {
 public:
  // The bands a picture of this size is converted in on this machine: two for HD pictures and
  // larger where there are four processors or more (an HD picture takes some 14 ms in one, half
  // a 30-a-second picture's time), else one.
  static int bandsFor(std::int64_t width, std::int64_t height);

  // For pictures of this size in `format` ('420v' or 'x420') and colour, in that many bands
  // (fewer where the picture has too few rows, or the system no threads to give); fails when
  // zimg cannot make the conversion or there is no memory for it.
  static Expected<std::unique_ptr<HdrToSdr>> make(std::int64_t width, std::int64_t height,
                                                  PixelFormat format, const HdrPlan& plan,
                                                  int bands);
  static Expected<std::unique_ptr<HdrToSdr>> make(std::int64_t width, std::int64_t height,
                                                  PixelFormat format, const HdrPlan& plan) {
    return make(width, height, format, plan, bandsFor(width, height));
  }
  ~HdrToSdr();
  HdrToSdr(const HdrToSdr&) = delete;
  HdrToSdr& operator=(const HdrToSdr&) = delete;

  // Whether a picture of this size, format and plan is one this converter was made for.
  bool fits(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan) const;
  int bands() const { return static_cast<int>(bands_.size()); }

  // Writes `from`, a picture this converter fits, into `into`, a '420v' buffer of the same
  // size. Does not touch `into`'s tags.
  Expected<void> convert(const PixelBuffer& from, PixelBuffer& into);

 private:
  struct Job;

  HdrToSdr(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan);
  static void convertBand(void* job, int band);

  const std::int64_t width_;
  const std::int64_t height_;
  const PixelFormat format_;
  const HdrPlan plan_;
  std::vector<std::unique_ptr<HdrBand>> bands_;
  std::unique_ptr<HelperCrew> crew_;  // none for one band
};

}  // namespace Platform
