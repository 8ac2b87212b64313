/*
 * Checks the pixel routines on plain byte arrays, without a runtime or an input: the premultiplied
 * copy, the opaque copy and the black check. Source and destination rows differ in length in both
 * copies, so a routine that mixed up the strides or ran past the width would fail.
 */
#include "InputKit/Adapters/NDI/NDIPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

namespace NDIPixels = InputKit::NDIPixels;

TEST(NDIPixels, PremultiplyingRoundsEveryColourToNearest) {
  // Every colour byte under every alpha, one pixel each, rows of 256 pixels.
  std::vector<std::uint8_t> from(256 * 256 * 4);
  // The row is the alpha and the column the colour. Blue rises while green falls, so both pass
  // through all 256 values under each alpha, and unequal channels reveal a swap.
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      std::uint8_t* p = &from[static_cast<std::size_t>((a * 256 + c) * 4)];
      p[0] = static_cast<std::uint8_t>(c);
      p[1] = static_cast<std::uint8_t>(255 - c);
      p[2] = static_cast<std::uint8_t>(c / 2);
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
  // Destination rows are 1,088 bytes, 64 more than the source's 1,024.
  std::vector<std::uint8_t> to(from.size() + 256 * 64, 0);
  NDIPixels::copyPremultiplied(from.data(), 256 * 4, to.data(), 256 * 4 + 64, 256, 256);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      const std::uint8_t* p = &from[static_cast<std::size_t>((a * 256 + c) * 4)];
      const std::uint8_t* q = &to[static_cast<std::size_t>(a * (256 * 4 + 64) + c * 4)];
      for (int k = 0; k < 3; ++k) {
        // Colour 200 at alpha 128 is 100.39, so 100. A product divided by 255 never ends in
        // exactly one half, so the result does not depend on how ties are rounded.
        ASSERT_EQ(q[k], std::lround(p[k] * a / 255.0)) << "colour " << int{p[k]} << " alpha " << a;
      }
      ASSERT_EQ(q[3], a);
    }
  }
}

TEST(NDIPixels, AnOpaqueCopyKeepsTheColoursAndSetsAlphaWithinTheRowsOnly) {
  const std::vector<std::uint8_t> from = {
      1, 2,  3,  4, 5,  6,  7,  8,   99, 99, 99, 99,  // row, padding
      9, 10, 11, 0, 12, 13, 14, 200, 99, 99, 99, 99};
  // The 77s after each row's eight bytes must survive: neither the source's padding of 99 nor an
  // alpha of 255 may land there.
  std::vector<std::uint8_t> to(2 * 16, 77);
  NDIPixels::copyOpaque(from.data(), 12, to.data(), 16, 2, 2);
  EXPECT_EQ(to, (std::vector<std::uint8_t>{1,  2,   3,  255, 5,  6,  7,  255, 77,  77, 77,
                                           77, 77,  77, 77,  77, 9,  10, 11,  255, 12, 13,
                                           14, 255, 77, 77,  77, 77, 77, 77,  77,  77}));
}

TEST(NDIPixels, BlackIsJudgedOnEveryEighthRowAndColumn) {
  struct Case {
    const char* what;
    int x, y;                 // the one pixel changed, in a 17 × 17 black picture
    std::uint8_t b, g, r, a;  // its new bytes
    bool alpha;
    bool black;
  };
  // Samples fall on 0, 8 and 16 in both directions, so the pixel at 7, 9 goes unseen. A colour of
  // 16 is still black and 17 is not; where transparency counts, alpha 250 is enough and 249 is
  // not.
  const std::vector<Case> cases = {
      {"all dark", 0, 0, 16, 16, 16, 255, true, true},
      {"bright first pixel", 0, 0, 17, 0, 0, 255, false, false},
      {"bright red sampled", 8, 16, 0, 0, 200, 255, true, false},
      {"bright last sample", 16, 16, 0, 200, 0, 255, false, false},
      {"bright between samples", 7, 9, 255, 255, 255, 255, true, true},
      {"see-through sample", 8, 8, 0, 0, 0, 249, true, false},
      {"opaque enough", 8, 8, 0, 0, 0, 250, true, true},
      {"alpha ignored without transparency", 8, 8, 0, 0, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pixels(17 * 17 * 4, 0);
    // Starts fully opaque, so the one changed pixel alone decides the result.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    std::uint8_t* p = &pixels[static_cast<std::size_t>((c.y * 17 + c.x) * 4)];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
    EXPECT_EQ(NDIPixels::isBlack(pixels.data(), 17 * 4, 17, 17, c.alpha), c.black) << c.what;
  }
}

}  // namespace
