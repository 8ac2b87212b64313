#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SoundKit/Measure/ClapPicture.h"

namespace {

namespace ClapPicture = SoundKit::ClapPicture;
using Bytes = std::vector<std::uint8_t>;

// A picture whose every 1/64 by 1/36 region is painted with its own value, in the given pixel
// layout; the value sits in the first byte of a pixel, or the second with 4 bytes or more.
Bytes paintedRegions(int width, int height, int bytesPerRow, int bytesPerPixel) {
  Bytes bytes(std::size_t(bytesPerRow) * std::size_t(height), 7);
  const int channel = bytesPerPixel >= 4 ? 1 : 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = (y * 36 / height) * 64 + x * 64 / width;
      bytes[std::size_t(y * bytesPerRow + x * bytesPerPixel + channel)] =
          std::uint8_t(cell * 37 % 251);
    }
  }
  return bytes;
}

Bytes expectedRegions() {
  Bytes cells(ClapPicture::cells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = std::uint8_t(i * 37 % 251);
  return cells;
}

TEST(ClapPicture, GridSamplesTheCentresOfEqualBands) {
  struct Case {
    int width, height, bytesPerRow, bytesPerPixel;
  };
  for (const Case c :
       {Case{1280, 720, 1280, 1}, Case{1280, 720, 1344, 1}, Case{1920, 1080, 1920 * 4 + 64, 4},
        Case{64, 36, 256, 4}, Case{1000, 576, 3008, 3}}) {
    const Bytes picture = paintedRegions(c.width, c.height, c.bytesPerRow, c.bytesPerPixel);
    EXPECT_EQ(ClapPicture::grid(picture, c.width, c.height, c.bytesPerRow, c.bytesPerPixel),
              expectedRegions())
        << c.width << " x " << c.height << ", " << c.bytesPerPixel << " bytes a pixel";
  }
}

TEST(ClapPicture, CellsAreTheMeanOfTheirSamplesRoundedDown) {
  // At 256 x 144 every pixel is a sample; 0, 1, 2, 3 across each cell average to 1.5.
  Bytes picture(256 * 144);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = std::uint8_t(i % 4);
  EXPECT_EQ(ClapPicture::grid(picture, 256, 144, 256, 1), Bytes(ClapPicture::cells, 1));
}

TEST(ClapPicture, PicturesThatCannotBeSampledGiveZeros) {
  const Bytes zeros(ClapPicture::cells, 0);
  const Bytes grey(1920 * 1080 * 4, 128);
  EXPECT_EQ(ClapPicture::grid(grey, 63, 36, 63, 1), zeros);
  EXPECT_EQ(ClapPicture::grid(grey, 64, 35, 64, 1), zeros);
  EXPECT_EQ(ClapPicture::grid(grey, 64, 36, 64, 0), zeros);
  EXPECT_EQ(ClapPicture::grid(grey, 64, 36, -64, 1), zeros);
  // Bytes that do not reach the last pixel sampled (row 1075, column 1915) are not read.
  constexpr std::size_t lastSampled = 1075 * 1920 + 1915;
  EXPECT_EQ(ClapPicture::grid(std::span(grey).first(lastSampled), 1920, 1080, 1920, 1), zeros);
  EXPECT_EQ(ClapPicture::grid(std::span(grey).first(lastSampled + 1), 1920, 1080, 1920, 1),
            Bytes(ClapPicture::cells, 128));
}

TEST(ClapPicture, MotionIsTheMeanChangeOfTheMostChangedBlock) {
  const Bytes before(ClapPicture::cells, 50);
  const auto changed = [&](std::initializer_list<std::pair<int, int>> cells) {
    Bytes after = before;
    for (const auto& [cell, value] : cells) after[std::size_t(cell)] = std::uint8_t(value);
    return after;
  };
  // Every cell of the block at rows 8-11, columns 20-23 up by 160, either way round.
  Bytes block = before;
  for (int r = 8; r < 12; ++r) {
    for (int c = 20; c < 24; ++c) block[std::size_t(r * 64 + c)] = 210;
  }
  EXPECT_EQ(ClapPicture::motion(before, block), 160);
  EXPECT_EQ(ClapPicture::motion(block, before), 160);
  EXPECT_EQ(ClapPicture::motion(before, before), 0);
  // The most changed block counts, not the whole picture: the first block changes by
  // 4 x 50 + 80 over its 16 cells; the cell at column 4, changed by 200, is in the next.
  EXPECT_EQ(ClapPicture::motion(
                before, changed({{0, 100}, {1, 0}, {64, 100}, {65, 100}, {3, 130}, {4, 250}})),
            280.0 / 16);
  EXPECT_EQ(ClapPicture::motion(before, Bytes(ClapPicture::cells - 1, 0)), 0);
  EXPECT_EQ(ClapPicture::motion(Bytes(ClapPicture::cells + 1, 0), before), 0);
}

}  // namespace
