#include "Platform/Codec/HdrRowKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Codec/ToneMap.h"

namespace {

using Platform::MobiusToneMap;

struct LightRows {
  std::vector<float> red, green, blue;
};

struct FinishedRow {
  std::vector<std::uint8_t> luma;
  std::vector<float> blue, red;
};

using FinishRow = void (*)(const MobiusToneMap*, const float*, const float*, const float*,
                           std::int64_t, std::uint8_t*, float*, float*);

FinishedRow finishedRow(FinishRow finish, const LightRows& rows, const MobiusToneMap* toneMap) {
  const std::size_t width = rows.red.size();
  FinishedRow row{std::vector<std::uint8_t>(width), std::vector<float>(width),
                  std::vector<float>(width)};
  finish(toneMap, rows.red.data(), rows.green.data(), rows.blue.data(),
         static_cast<std::int64_t>(width), row.luma.data(), row.blue.data(), row.red.data());
  return row;
}

// Light a tone map meets at its edges: none, negative (out of BT.709's gamut), not a number,
// infinite, the darkest and brightest the gamma tells apart, the knee, white, far above it.
LightRows edgeLight() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<float> values{0.0f,     -0.0f,     -1.0f,  -1e-3f,   nan,
                                  infinity, -infinity, 1e-30f, 0x1p-40f, 0x1p16f,
                                  1e9f,     0.3f,      1.0f,   8.0f,     20.0f};
  LightRows rows;
  // Every value beside every other, in each component.
  for (float r : values) {
    for (float g : values) {
      rows.red.push_back(r);
      rows.green.push_back(g);
      rows.blue.push_back(values[(rows.red.size() * 7) % values.size()]);
    }
  }
  return rows;
}

// Light from black to far above SDR white in steps of a few per cent, the components apart.
LightRows rampOfLight(std::size_t width) {
  LightRows rows;
  for (std::size_t x = 0; x < width; ++x) {
    const float light = 1e-6f * std::pow(2e7f, static_cast<float>(x) / static_cast<float>(width));
    rows.red.push_back(light);
    rows.green.push_back(light * 0.6f);
    rows.blue.push_back(light * 1.3f - 0.01f);
  }
  return rows;
}

LightRows randomLight(std::size_t width, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> light(-0.1f, 12.0f);
  LightRows rows;
  for (std::size_t x = 0; x < width; ++x) {
    rows.red.push_back(light(random));
    rows.green.push_back(light(random));
    rows.blue.push_back(light(random));
  }
  return rows;
}

struct LightCase {
  std::string name;
  LightRows rows;
};

std::vector<LightCase> lightCases() {
  std::vector<LightCase> all{{"edge values", edgeLight()},
                             {"a 1080p row of a ramp", rampOfLight(1920)},
                             {"an odd row of a ramp", rampOfLight(1921)}};
  // Widths about the eight pixels of a vector and the 32 of a pass of the AVX2 version.
  for (std::size_t width : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 65u, 100u}) {
    all.push_back({"random light, " + std::to_string(width) + " wide", randomLight(width, width)});
  }
  return all;
}

// The AVX2 version against the plain one, which the tone map's tests and the comparison with
// ffmpeg hold to the right picture: the same luma codes but where a code lies on a rounding edge,
// the same colour differences within float rounding, and nothing that is not a number.
TEST(HdrRowKernels, Avx2VersionFinishesRowsAsThePlainOneDoes) {
  if (!Platform::finishHdrRowHasAvx2()) GTEST_SKIP() << "this processor has no AVX2 and FMA";
  const MobiusToneMap hlg(10);
  const MobiusToneMap pq(8);
  const MobiusToneMap bright(100);
  const std::vector<std::pair<std::string, const MobiusToneMap*>> toneMaps{
      {"no tone map", nullptr}, {"peak 8", &pq}, {"peak 10", &hlg}, {"peak 100", &bright}};
  for (const LightCase& each : lightCases()) {
    for (const auto& [toneMapName, toneMap] : toneMaps) {
      SCOPED_TRACE(each.name + ", " + toneMapName);
      const FinishedRow plain = finishedRow(Platform::finishHdrRowPlain, each.rows, toneMap);
      const FinishedRow fast = finishedRow(Platform::finishHdrRowAvx2, each.rows, toneMap);
      for (std::size_t x = 0; x < plain.luma.size(); ++x) {
        ASSERT_LE(std::abs(plain.luma[x] - fast.luma[x]), 1) << "pixel " << x;
        ASSERT_TRUE(std::isfinite(fast.blue[x]) && std::isfinite(fast.red[x])) << "pixel " << x;
        ASSERT_NEAR(plain.blue[x], fast.blue[x], 1e-5f) << "pixel " << x;
        ASSERT_NEAR(plain.red[x], fast.red[x], 1e-5f) << "pixel " << x;
      }
    }
  }
}

// Known colours come out as BT.709 has them, from each version the processor can run: white
// and black at the ends of video range, the primaries at their luma weights, light above white
// only where its codes end (as zimg leaves it), and light tone mapped from the peak to white.
TEST(HdrRowKernels, FinishesKnownColoursToTheirCodes) {
  struct KnownColour {
    std::string name;
    float red, green, blue;
    std::optional<double> peak;
    int luma;
    float blueDifference, redDifference;
  };
  const std::vector<KnownColour> colours{
      {"black", 0, 0, 0, std::nullopt, 16, 0, 0},
      {"white", 1, 1, 1, std::nullopt, 235, 0, 0},
      {"red", 1, 0, 0, std::nullopt, 63, -0.1146f, 0.5f},
      {"green", 0, 1, 0, std::nullopt, 173, -0.3854f, -0.4542f},
      {"blue", 0, 0, 1, std::nullopt, 32, 0.5f, -0.0458f},
      {"above white", 4, 4, 4, std::nullopt, 255, 0, 0},
      {"the peak", 8, 8, 8, 8.0, 235, 0, 0},
      {"below the knee", 0.2f, 0.2f, 0.2f, 8.0, 16 + 112, 0, 0},
  };
  std::vector<std::pair<std::string, FinishRow>> versions{{"plain", Platform::finishHdrRowPlain}};
  if (Platform::finishHdrRowHasAvx2()) versions.emplace_back("AVX2", Platform::finishHdrRowAvx2);
  for (const auto& [version, finish] : versions) {
    for (const KnownColour& colour : colours) {
      SCOPED_TRACE(version + ", " + colour.name);
      // Across a whole pass of the AVX2 version and a tail.
      const std::size_t width = 37;
      const LightRows rows{std::vector<float>(width, colour.red),
                           std::vector<float>(width, colour.green),
                           std::vector<float>(width, colour.blue)};
      const std::optional<MobiusToneMap> toneMap =
          colour.peak ? std::optional<MobiusToneMap>(MobiusToneMap(*colour.peak)) : std::nullopt;
      const FinishedRow row = finishedRow(finish, rows, toneMap ? &*toneMap : nullptr);
      for (std::size_t x = 0; x < width; ++x) {
        ASSERT_EQ(row.luma[x], colour.luma) << "pixel " << x;
        ASSERT_NEAR(row.blue[x], colour.blueDifference, 2e-3f) << "pixel " << x;
        ASSERT_NEAR(row.red[x], colour.redDifference, 2e-3f) << "pixel " << x;
      }
    }
  }
}

}  // namespace
