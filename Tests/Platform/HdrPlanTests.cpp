/*
 * Checks how the colour tags, light levels and size of a video become a plan for handling HDR, and
 * how the tone curve bends light. HdrPlan::isWanted judges by the tags alone. HdrPlan::of then
 * either gives the peak and whether to tone map, or refuses with a sentence. MobiusToneMap takes
 * such a peak, in multiples of SDR white, and brings it down to 1.
 */
#include "Platform/Codec/HdrPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Codec/ToneMap.h"

namespace {

using Platform::ColourPrimaries;
using Platform::ColourTags;
using Platform::HdrPlan;
using Platform::LightLevels;
using Platform::TransferFunction;
using Platform::YCbCrMatrix;

constexpr ColourTags hdr(TransferFunction transfer) {
  return {ColourPrimaries::bt2020, transfer, YCbCrMatrix::bt2020};
}

TEST(HdrPlan, IsWantedForBt2020PrimariesAndHdrTransfersOnly) {
  EXPECT_TRUE(HdrPlan::isWanted(hdr(TransferFunction::pq)));
  // A single tag is enough if it is an HDR transfer or BT.2020 primaries. A BT.2020 matrix alone
  // is not, and neither are tags that say nothing.
  EXPECT_TRUE(HdrPlan::isWanted({std::nullopt, TransferFunction::hlg, std::nullopt}));
  EXPECT_TRUE(HdrPlan::isWanted({ColourPrimaries::bt2020, std::nullopt, std::nullopt}));
  EXPECT_FALSE(HdrPlan::isWanted(ColourTags::bt709()));
  EXPECT_FALSE(
      HdrPlan::isWanted({ColourPrimaries::bt709, TransferFunction::bt709, YCbCrMatrix::bt2020}));
  EXPECT_FALSE(HdrPlan::isWanted({}));
}

// The levels are the brightest pixel, the average, and the mastering display's white and black,
// any of which may be absent. The peak is expressed in units of 100 cd/m², so 600 becomes 6 and 80
// becomes 0.8.
struct Planned {
  std::string name;
  ColourTags tags;
  LightLevels levels;
  double peak;
  bool toneMapped;
};

// The brightest pixel wins over the mastering display: with 600 and 4000 given, the peak is 6 and
// not 40. HLG, or PQ that says nothing, gets 10, and wide-gamut SDR gets 1 without tone mapping.
TEST(HdrPlan, TakesThePeakFromTheBrightestPixelThenTheMasteringDisplay) {
  const std::vector<Planned> cases{
      {"HLG", hdr(TransferFunction::hlg), {}, 10, true},
      {"PQ saying nothing", hdr(TransferFunction::pq), {}, 10, true},
      {"PQ with its brightest pixel", hdr(TransferFunction::pq), {600, 200, 4000, 0.005}, 6, true},
      {"PQ with its mastering display", hdr(TransferFunction::pq), {{}, {}, 4000, 0.005}, 40, true},
      {"PQ dimmer than SDR white", hdr(TransferFunction::pq), {80, {}, {}, {}}, 0.8, true},
      {"wide-gamut SDR", hdr(TransferFunction::bt2020TenBit), {}, 1, false},
      {"wide-gamut SDR of BT.709's own curve", hdr(TransferFunction::bt709), {}, 1, false},
  };
  for (const Planned& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plan = HdrPlan::of(c.tags, c.levels, 1920, 1080);
    ASSERT_TRUE(plan) << plan.error().sentence;
    EXPECT_EQ(plan->tags, c.tags);
    EXPECT_DOUBLE_EQ(plan->peak, c.peak);
    EXPECT_EQ(plan->toneMapped, c.toneMapped);
  }
}

// The last field is a fragment of the sentence expected, so a case refused for the wrong reason
// fails as well.
struct Refused {
  std::string name;
  ColourTags tags;
  LightLevels levels;
  std::int64_t width;
  std::int64_t height;
  std::string said;
};

TEST(HdrPlan, RefusesColourOrLightItCannotBelieve) {
  // Comparisons with NaN are false, so a test for too low or too high alone would let it through.
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // These tags are valid, so a case that uses them is refused for its light levels or its size.
  const auto pq = hdr(TransferFunction::pq);
  // PQ reaches 10,000 cd/m² at most, which 20000 exceeds. The size 2 × 2 is even, so it meets the
  // lower limit and not the rule against odd sizes.
  const std::vector<Refused> cases{
      {"no primaries",
       {std::nullopt, TransferFunction::hlg, YCbCrMatrix::bt2020},
       {},
       64,
       64,
       "in part"},
      {"no matrix",
       {ColourPrimaries::bt2020, TransferFunction::pq, std::nullopt},
       {},
       64,
       64,
       "in part"},
      {"PQ of BT.709 primaries",
       {ColourPrimaries::bt709, TransferFunction::pq, YCbCrMatrix::bt709},
       {},
       64,
       64,
       "contradicts"},
      {"BT.2020 primaries and BT.709 matrix",
       {ColourPrimaries::bt2020, TransferFunction::hlg, YCbCrMatrix::bt709},
       {},
       64,
       64,
       "contradicts"},
      {"BT.2020 of a gamma 2.2 curve",
       {ColourPrimaries::bt2020, static_cast<TransferFunction>(4), YCbCrMatrix::bt2020},
       {},
       64,
       64,
       "contradicts"},
      {"reserved primaries",
       {static_cast<ColourPrimaries>(200), TransferFunction::pq, YCbCrMatrix::bt2020},
       {},
       64,
       64,
       "out of range"},
      {"reserved transfer",
       {ColourPrimaries::bt2020, static_cast<TransferFunction>(19), YCbCrMatrix::bt2020},
       {},
       64,
       64,
       "out of range"},
      {"brighter than PQ can be", pq, {20000, {}, {}, {}}, 64, 64, "out of range"},
      {"mastering peak not a number", pq, {{}, {}, nan, 0.005}, 64, 64, "out of range"},
      {"negative mastering black", pq, {{}, {}, 1000, -1}, 64, 64, "out of range"},
      {"average above the brightest", pq, {400, 800, {}, {}}, 64, 64, "contradict"},
      {"black above white", pq, {{}, {}, 100, 200}, 64, 64, "contradict"},
      {"odd width", pq, {}, 63, 64, "odd size"},
      {"too small", pq, {}, 2, 2, "smaller"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plan = HdrPlan::of(c.tags, c.levels, c.width, c.height);
    ASSERT_FALSE(plan);
    EXPECT_NE(plan.error().sentence.find(c.said), std::string::npos) << plan.error().sentence;
  }
}

TEST(MobiusToneMap, KeepsLightUpToTheKneeAndBringsThePeakToWhite) {
  // Light is in units of SDR white. Up to 0.3 it must pass unchanged whatever the peak, while the
  // peak itself lands on 1.
  for (const double peak : {2.0, 10.0, 40.0, 100.0}) {
    SCOPED_TRACE(peak);
    const Platform::MobiusToneMap toneMap(peak);
    EXPECT_FLOAT_EQ(toneMap(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(toneMap(0.3f), 0.3f);
    EXPECT_NEAR(toneMap(static_cast<float>(peak)), 1.0f, 1e-5);
    // Rising everywhere, with no step at the knee.
    float before = toneMap(0.3f);
    for (float light = 0.31f; light <= peak; light += 0.01f) {
      const float mapped = toneMap(light);
      // The strict rise keeps different brightnesses apart even close to the peak.
      EXPECT_GT(mapped, before);
      // The light grows by 0.01 a step, so the curve may rise no faster than its input. The extra
      // 0.0001 allows for rounding in float, and a jump at the knee would exceed it.
      EXPECT_LT(mapped - before, 0.0101f);
      before = mapped;
    }
  }
}

}  // namespace
