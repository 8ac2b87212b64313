#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HealthWatch/Detectors/FrozenPicture.h"
#include "PictureFixtures.h"
#include "Platform/Media/PixelBufferPool.h"

namespace {

using HealthWatch::FrozenPicture;
using Platform::PixelFormat;

struct Look {
  std::uint64_t signature;
  double now;
};

FrozenPicture afterLooks(const std::vector<Look>& looks) {
  FrozenPicture picture;
  for (const Look& look : looks) picture.look(look.signature, look.now);
  return picture;
}

// Six different pictures a second apart, so five changes in a row, and then the last one on.
std::vector<Look> movingThenStill(double until) {
  std::vector<Look> looks = {{0xA, 0}, {0xB, 1}, {0xC, 2}, {0xD, 3}, {0xE, 4}, {0xF, 5}};
  for (double now = 6; now <= until; ++now) looks.push_back({0xF, now});
  return looks;
}

TEST(FrozenPicture, APictureThatMovedAndThenStoodStillForEightSecondsIsFrozen) {
  const FrozenPicture picture = afterLooks(movingThenStill(13));
  EXPECT_FALSE(picture.isFrozen(12.9));
  EXPECT_TRUE(picture.isFrozen(13));
  EXPECT_TRUE(picture.isFrozen(60));

  FrozenPicture changed = picture;
  changed.look(0x1, 14);
  EXPECT_FALSE(changed.isFrozen(14)) << "one new signature ends the verdict at once";
  EXPECT_FALSE(changed.isFrozen(21.9));
}

TEST(FrozenPicture, APictureThatNeverMovedEnoughIsNeverFrozen) {
  const std::vector<std::vector<Look>> histories = {
      // Only four changes before it stood still.
      {{0xA, 0}, {0xB, 1}, {0xC, 2}, {0xD, 3}, {0xE, 4}, {0xE, 5}, {0xE, 6}},
      // A slide: one signature throughout.
      {{0x5, 0}, {0x5, 1}, {0x5, 2}, {0x5, 30}},
      // Moving, then a pause that breaks the run, then four more changes.
      {{0xA, 0}, {0xB, 1}, {0xC, 2}, {0xC, 3}, {0xD, 4}, {0xE, 5}, {0xF, 6}, {0x1, 7}},
  };
  for (std::size_t index = 0; index < histories.size(); ++index) {
    const FrozenPicture picture = afterLooks(histories[index]);
    EXPECT_FALSE(picture.isFrozen(100)) << index;
  }
  EXPECT_FALSE(FrozenPicture().isFrozen(100)) << "nothing looked at";
  EXPECT_EQ(afterLooks(movingThenStill(13)), afterLooks(movingThenStill(13)));
  EXPECT_NE(afterLooks(movingThenStill(5)), afterLooks(movingThenStill(6)))
      << "a repeat clears the run of changes";
}

TEST(FrozenPictureSignature, IsTheHashOfTheGridSamplesOfEitherLayout) {
  const Platform::PixelBufferPool lumaPool(101, 57, PixelFormat::yuv420VideoRange, 1);
  const auto luma = lumaPool.take();
  ASSERT_NE(luma, nullptr);
  PictureFixtures::fillPattern(*luma);
  EXPECT_EQ(FrozenPicture::signature(*luma), 0x8e9cd7316d364709u);

  const Platform::PixelBufferPool pixelPool(33, 17, PixelFormat::bgra, 1);
  const auto pixels = pixelPool.take();
  ASSERT_NE(pixels, nullptr);
  PictureFixtures::fillPattern(*pixels);
  EXPECT_EQ(FrozenPicture::signature(*pixels), 0x6583b7738609bb65u);
}

TEST(FrozenPictureSignature, ChangesWithASampleAndWithNothingElse) {
  for (const PixelFormat format : {PixelFormat::yuv420VideoRange, PixelFormat::bgra}) {
    const Platform::PixelBufferPool pool(1920, 1080, format, 2);
    const auto one = pool.take();
    const auto other = pool.take();
    ASSERT_TRUE(one && other);
    PictureFixtures::fillPattern(*one);
    PictureFixtures::fillPattern(*other);
    PictureFixtures::scribbleBetweenSamples(*other);
    EXPECT_EQ(FrozenPicture::signature(*one), FrozenPicture::signature(*other))
        << "only bytes off the grid differ";

    // The last byte of a sample: the alpha of a pixel, or one luma byte.
    const PictureFixtures::Point point = PictureFixtures::samplePoint(*other, 71, 127);
    const std::int64_t bytesPerSample = format == PixelFormat::bgra ? 4 : 1;
    other->plane(0).data[point.offset + bytesPerSample - 1] ^= 1;
    EXPECT_NE(FrozenPicture::signature(*one), FrozenPicture::signature(*other));
  }
}

TEST(FrozenPictureSignature, ReadsNoByteBeyondTheBlockOrItsRows) {
  // Each block is exactly as long as given, so a read past it is caught by the address checks.
  struct Case {
    std::vector<std::uint8_t> block;
    std::int64_t width, height, bytesPerRow, bytesPerSample;
    std::uint64_t signature;
  };
  const std::uint64_t basis = FrozenPicture::offsetBasis;
  const std::vector<Case> cases = {
      {{1, 2, 3}, 0, 1, 3, 1, basis},
      {{1, 2, 3}, 3, 0, 3, 1, basis},
      {{1, 2, 3}, -3, 1, 3, 1, basis},
      {{}, 1920, 1080, 1920, 1, basis},
      // Every point of a one-pixel picture is that pixel. Its four bytes cut after two: the
      // two are folded in at each of the 9,216 points.
      {{0x12, 0x34}, 1, 1, 4, 4, 0xbbb955c6cb92e325u},
      // The same pixel within a block longer than height × bytesPerRow.
      {{0x12, 0x34, 0x56, 0x78}, 1, 1, 2, 4, 0xbbb955c6cb92e325u},
      {{0x12, 0x34}, 1, 1, -4, 4, basis},
      {{0x12, 0x34}, 1, 1, 4, 0, basis},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FrozenPicture::signature(each.block, each.width, each.height, each.bytesPerRow,
                                       each.bytesPerSample),
              each.signature)
        << each.block.size() << " bytes, " << each.width << "x" << each.height;
  }

  // Sizes whose products overflow put every sample past the block: none is read.
  const std::vector<std::uint8_t> row(4096, 7);
  for (const std::int64_t huge : {std::int64_t{1} << 40, INT64_MAX / 2, INT64_MAX}) {
    EXPECT_EQ(FrozenPicture::signature(row, huge, huge, huge, 4), basis) << huge;
    EXPECT_EQ(FrozenPicture::signature(row, 1920, huge, 4096, huge), basis) << huge;
  }

  // An odd-sized picture with padded rows, cut in its twelfth row: the samples of the rows
  // that are there are folded in as in the whole picture, and the others not at all.
  const std::vector<std::uint8_t> whole = PictureFixtures::patternRows(37, 23, 40);
  const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 40 * 11 + 5);
  EXPECT_EQ(FrozenPicture::signature(whole, 37, 23, 40, 1), 0x10e638e1ec98470du);
  EXPECT_EQ(FrozenPicture::signature(cut, 37, 23, 40, 1), 0x0438c0a24abad7edu);
}

}  // namespace
