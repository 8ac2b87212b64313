#pragma once

#include <cstdint>

#include "Platform/Base/Failure.h"
#include "Platform/Media/ColourTags.h"

namespace Platform {

// How a wide-gamut or high-dynamic-range picture becomes BT.709 SDR: the colour it is in, and
// the light it reaches, which the tone map brings down to SDR white.
struct HdrPlan {
  // Light is measured in multiples of SDR white, 100 cd/m².
  static constexpr double sdrWhite = 100;
  // The light a stream reaches when it does not say: the mastering peak BT.2100 pictures are
  // usually made for, and the peak of hybrid log-gamma's reference display.
  static constexpr double usualPeak = 1000;
  // No stream is brighter than perceptual quantisation's ceiling.
  static constexpr double brightest = 10000;

  ColourTags tags;  // all three parts, BT.2020 primaries and matrix
  double peak = 1;  // in multiples of SDR white
  bool toneMapped;  // false for a BT.2020 picture of an SDR transfer function

  // Whether the tags ask for more than a change of matrix: BT.2020 primaries or a PQ or HLG
  // transfer function. Only such pictures are planned.
  static bool isWanted(const ColourTags& tags);

  // The plan for a picture whose tags ask for it (`isWanted`); a failure, with a sentence that
  // says why, when its colour is partly missing, contradictory or out of range, or when the
  // picture is smaller than 4 x 4 or of an odd side, which 4:2:0 chroma cannot be resampled at.
  static Expected<HdrPlan> of(const ColourTags& tags, const LightLevels& levels, std::int64_t width,
                              std::int64_t height);

  bool operator==(const HdrPlan&) const = default;
};

}  // namespace Platform
