/*
 * Checks two conversions of a row of four-byte pixels, blue first, into separate rows of luma,
 * blue and red codes. The plain version is held against the BT.709 formula in floating point, and
 * the AVX2 version is then held to the plain one's exact bytes. Both tests draw their pixels from
 * a generator seeded by the width, so a failing width comes back with the same row.
 */
#include "Platform/Capture/Screen/ScreenRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct YCbCrRows {
  std::vector<std::uint8_t> luma, blue, red;
  bool operator==(const YCbCrRows&) const = default;
};

using ConvertScreenRow = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*, std::uint8_t*,
                                  std::uint8_t*);

// Each output row gets one code per pixel, so the chroma is not halved at this step. Bytes after
// the last whole pixel would be left out by the division.
YCbCrRows convertedScreenRow(ConvertScreenRow convert, const std::vector<std::uint8_t>& bgrx) {
  const std::size_t count = bgrx.size() / 4;
  YCbCrRows rows{std::vector<std::uint8_t>(count), std::vector<std::uint8_t>(count),
                 std::vector<std::uint8_t>(count)};
  convert(bgrx.data(), count, rows.luma.data(), rows.blue.data(), rows.red.data());
  return rows;
}

// BT.709's Y'CbCr codes of an R'G'B' pixel, exactly.
struct ExactScreenCodes {
  double luma, blue, red;
};
// The divisors are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which keep both chroma codes within 16
// to 240. Pure red has y = 0.2126, so its luma is 62.56, its blue 102.34 and its red 128 + 224 *
// 0.7874 / 1.5748 = 240.
ExactScreenCodes exactScreenCodes(int r, int g, int b) {
  const double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
  return {16 + 219 * y, 128 + 224 * (b / 255.0 - y) / 1.8556, 128 + 224 * (r / 255.0 - y) / 1.5748};
}

// Pixels of every kind, the unused fourth byte set to anything, as screens leave it.
std::vector<std::uint8_t> screenRow(std::size_t width, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  // Black, white, the primaries and their mixes come first, so a row of nine pixels or more holds
  // all of them, while a row of one holds just black.
  const std::vector<std::vector<std::uint8_t>> edges{
      {0, 0, 0, 0},     {255, 255, 255, 255}, {0, 0, 255, 17},    {0, 255, 0, 0},  {255, 0, 0, 255},
      {255, 255, 0, 9}, {0, 255, 255, 0},     {255, 0, 255, 128}, {1, 254, 1, 255}};
  std::vector<std::uint8_t> row;
  for (std::size_t x = 0; x < width; ++x) {
    if (x < edges.size()) {
      row.insert(row.end(), edges[x].begin(), edges[x].end());
    } else {
      for (int part = 0; part < 4; ++part) row.push_back(static_cast<std::uint8_t>(byte(random)));
    }
  }
  return row;
}

// Widths about the sixteen pixels of a pass of the AVX2 version, and a screen's.
const std::vector<std::size_t> screenRowWidths{1, 9, 15, 16, 17, 31, 33, 1366, 2560};

TEST(ScreenRows, PlainVersionGivesBt709VideoRangeCodes) {
  for (std::size_t width : screenRowWidths) {
    SCOPED_TRACE(width);
    const std::vector<std::uint8_t> bgrx = screenRow(width, static_cast<unsigned>(width));
    const YCbCrRows rows = convertedScreenRow(Platform::screenRowToYCbCrPlain, bgrx);
    for (std::size_t x = 0; x < width; ++x) {
      const ExactScreenCodes exact =
          exactScreenCodes(bgrx[4 * x + 2], bgrx[4 * x + 1], bgrx[4 * x]);
      // Rounded: within half a code, and a little for the fixed point.
      ASSERT_NEAR(rows.luma[x], exact.luma, 0.52) << "pixel " << x;
      ASSERT_NEAR(rows.blue[x], exact.blue, 0.52) << "pixel " << x;
      ASSERT_NEAR(rows.red[x], exact.red, 0.52) << "pixel " << x;
    }
  }
}

TEST(ScreenRows, Avx2VersionGivesThePlainVersionsCodes) {
  if (!Platform::screenRowToYCbCrHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  for (std::size_t width : screenRowWidths) {
    SCOPED_TRACE(width);
    const std::vector<std::uint8_t> bgrx = screenRow(width, static_cast<unsigned>(width) + 1);
    // Equal to the byte, with no tolerance. A width such as 17 leaves one pixel after a pass of
    // sixteen, so the end of a row is compared too.
    EXPECT_EQ(convertedScreenRow(Platform::screenRowToYCbCrAvx2, bgrx),
              convertedScreenRow(Platform::screenRowToYCbCrPlain, bgrx));
  }
}

}  // namespace
