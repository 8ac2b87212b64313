/*
 * Checks with a table of claims that pictureStart gives the offset of a picture only when all its
 * rows lie inside the mapped buffer, and nothing otherwise.
 */
#include "Platform/Capture/Screen/ScreenBufferBounds.h"

#include <gtest/gtest.h>

namespace {

using Platform::ScreenBufferClaims;

TEST(ScreenBufferBounds, APictureIsReadOnlyWhereEveryRowLiesInTheBuffer) {
  // A 4 x 2 picture: rows of 16 bytes, the last one without its padding.
  const struct {
    const char* what;
    // In order: bytes mapped, offset, bytes claimed, bytes per row, width, height. A picture needs
    // stride × (height − 1) + width × 4 bytes, so padded rows of 20 need 20 + 16 = 36. With 40
    // mapped and an offset of 16 only 24 remain, too few for 32.
    ScreenBufferClaims claims;
    std::optional<std::size_t> start;
  } cases[] = {
      {"tight rows", {32, 0, 32, 16, 4, 2}, 0},
      {"padded rows, the last unpadded", {40, 0, 36, 20, 4, 2}, 0},
      {"after an offset", {64, 32, 32, 16, 4, 2}, 32},
      {"odd sides", {3 * 5 * 4, 0, 3 * 5 * 4, 5 * 4, 5, 3}, 0},
      {"claimed bytes short of the last row", {32, 0, 31, 16, 4, 2}, std::nullopt},
      {"mapping shorter than claimed", {31, 0, 32, 16, 4, 2}, std::nullopt},
      {"offset past the mapping", {32, 40, 32, 16, 4, 2}, std::nullopt},
      {"offset leaves too little", {40, 16, 32, 16, 4, 2}, std::nullopt},
      {"rows shorter than the picture", {32, 0, 32, 12, 4, 2}, std::nullopt},
      {"negative stride", {32, 0, 32, -16, 4, 2}, std::nullopt},
      {"no width", {32, 0, 32, 16, 0, 2}, std::nullopt},
      {"no height", {32, 0, 32, 16, 4, 0}, std::nullopt},
      {"sides too large to be a screen",
       {~std::size_t{0}, 0, ~std::uint64_t{0}, 1LL << 40, 1LL << 30, 1LL << 30},
       std::nullopt},
      {"a stride that would overflow",
       {~std::size_t{0}, 0, ~std::uint64_t{0}, std::int64_t{1} << 62, 4, 4},
       std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Platform::pictureStart(each.claims), each.start) << each.what;
  }
}

}  // namespace
