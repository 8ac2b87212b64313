/*
 * Turns packed 4:2:2 rows into NV12, two rows at a time, since each NV12 chroma row serves two
 * luma rows. The byte order and the range are chosen once for a picture and become template
 * arguments, so the inner loop has no such choice to make. Full-range samples go through lookup
 * tables built on first use and shared by later calls.
 */
#include "Platform/Capture/Camera/PackedPictures.h"

#include <array>
#include <cmath>

namespace Platform {

namespace {

// Luma 0 to 255 becomes 16 to 235, and chroma is scaled around its neutral 128 to 16 to 240. Luma
// 128 gives 125.93, stored as 126; chroma 255 gives 239.56, stored as 240.
struct RangeTables {
  std::array<std::uint8_t, 256> luma{};
  std::array<std::uint8_t, 256> chroma{};

  RangeTables() {
    for (int value = 0; value < 256; ++value) {
      luma[value] = static_cast<std::uint8_t>(std::lround(16 + value * 219.0 / 255));
      chroma[value] = static_cast<std::uint8_t>(std::lround(128 + (value - 128) * 224.0 / 255));
    }
  }
};

const RangeTables& tables() {
  static const RangeTables made;
  return made;
}

struct Same {
  std::uint8_t luma(std::uint8_t value) const { return value; }
  std::uint8_t chroma(std::uint8_t value) const { return value; }
};

struct Narrowed {
  const RangeTables& tables;
  std::uint8_t luma(std::uint8_t value) const { return tables.luma[value]; }
  std::uint8_t chroma(std::uint8_t value) const { return tables.chroma[value]; }
};

template <int lumaAt, class Range>
void convert(const std::uint8_t* pixels, std::size_t bytesPerRow, const Range& range,
             PixelBuffer& into) {
  // With luma at byte 0 the four bytes are Y Cb Y Cr, so Cb is at 1 and Cr at 3; with luma at byte
  // 1 they are Cb Y Cr Y, at 0 and 2.
  constexpr int cbAt = 1 - lumaAt;
  constexpr int crAt = 3 - lumaAt;
  const PixelPlane& luma = into.plane(0);
  const PixelPlane& chroma = into.plane(1);
  const std::int64_t height = into.height();
  const std::int64_t pairs = into.width() / 2;
  for (std::int64_t row = 0; row < height; row += 2) {
    const std::uint8_t* upper = pixels + static_cast<std::size_t>(row) * bytesPerRow;
    // The last row of an odd height pairs with itself: its luma is written twice to the same place
    // and its chroma is averaged with itself, so nothing is read or written past the picture.
    const std::uint8_t* lower = row + 1 < height ? upper + bytesPerRow : upper;
    std::uint8_t* upperLuma = luma.data + static_cast<std::size_t>(row) * luma.bytesPerRow;
    std::uint8_t* lowerLuma = row + 1 < height ? upperLuma + luma.bytesPerRow : upperLuma;
    std::uint8_t* cbcr = chroma.data + static_cast<std::size_t>(row / 2) * chroma.bytesPerRow;
    for (std::int64_t pair = 0; pair < pairs; ++pair) {
      const std::uint8_t* a = upper + pair * 4;
      const std::uint8_t* b = lower + pair * 4;
      upperLuma[pair * 2] = range.luma(a[lumaAt]);
      upperLuma[pair * 2 + 1] = range.luma(a[lumaAt + 2]);
      lowerLuma[pair * 2] = range.luma(b[lumaAt]);
      lowerLuma[pair * 2 + 1] = range.luma(b[lumaAt + 2]);
      // The sum is made as an int, so it cannot overflow a byte, and the added 1 rounds halves up:
      // 100 and 101 give 101.
      cbcr[pair * 2] = range.chroma(static_cast<std::uint8_t>((a[cbAt] + b[cbAt] + 1) >> 1));
      cbcr[pair * 2 + 1] = range.chroma(static_cast<std::uint8_t>((a[crAt] + b[crAt] + 1) >> 1));
    }
  }
}

template <int lumaAt>
void convertInRange(const std::uint8_t* pixels, std::size_t bytesPerRow, bool fullRange,
                    PixelBuffer& into) {
  if (fullRange) {
    convert<lumaAt>(pixels, bytesPerRow, Narrowed{tables()}, into);
  } else {
    convert<lumaAt>(pixels, bytesPerRow, Same{}, into);
  }
}

}  // namespace

void PackedPictures::toNV12(const std::uint8_t* pixels, std::size_t bytesPerRow, Order order,
                            bool fullRange, PixelBuffer& into) {
  if (order == Order::yuyv) {
    convertInRange<0>(pixels, bytesPerRow, fullRange, into);
  } else {
    convertInRange<1>(pixels, bytesPerRow, fullRange, into);
  }
}

}  // namespace Platform
