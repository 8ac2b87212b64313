/*
 * Paints pictures from a function of position and reads single samples back, so that a test can
 * state the pixels it expects or compare two whole pictures. The painters evaluate the painting at
 * pixel or block centres, turn the results into bytes through `code` and store them through `at`,
 * which the readers and the comparison use as well. Both painters tag their picture BT.709, while
 * the plain fill sets no tags.
 */
#include "DrawTestPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace RenderKitTesting {

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;

std::uint8_t code(double value) {
  // Clamping comes before the cast, since converting a double outside the byte's range is
  // undefined: 127.5 gives 128, 254.6 gives 255 and −3 gives 0.
  return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

// The offset counts bytes, not pixels, and rows are `bytesPerRow` apart, which may be more than
// the visible width. Nothing is checked, so callers keep both within the plane.
std::uint8_t* at(const Platform::PixelPlane& plane, std::int64_t offset, std::int64_t row) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow +
         static_cast<std::size_t>(offset);
}

RenderKit::Bt709::PremultipliedCodes codesOf(const Rgba& colour) {
  // Alpha is passed as 1 whatever the painting returned, so a video picture ignores the painting's
  // alpha.
  return RenderKit::Bt709::codes({static_cast<float>(colour.red), static_cast<float>(colour.green),
                                  static_cast<float>(colour.blue)},
                                 1);
}

}  // namespace

PixelBuffer::Ref videoPicture(std::int64_t width, std::int64_t height, const Painting& painting) {
  auto picture = PixelBuffer::make(width, height, PixelFormat::yuv420VideoRange);
  const auto& luma = picture->plane(0);
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      *at(luma, x, y) = code(codesOf(painting(x + 0.5, y + 0.5)).luma);
    }
  }
  const auto& chroma = picture->plane(1);
  for (std::int64_t y = 0; y < chroma.rows; ++y) {
    for (std::int64_t x = 0; x < chroma.width; ++x) {
      // Chroma sample 3 covers pixels 6 and 7, whose shared edge lies at 2 × 3 + 1 = 7. Its two
      // codes go to bytes 6 and 7 of the row.
      const auto codes = codesOf(painting(2.0 * x + 1, 2.0 * y + 1));
      *at(chroma, 2 * x, y) = code(codes.blue);
      *at(chroma, 2 * x + 1, y) = code(codes.red);
    }
  }
  picture->setColourTags(Platform::ColourTags::bt709());
  return picture;
}

PixelBuffer::Ref bgraPicture(std::int64_t width, std::int64_t height, const Painting& painting) {
  auto picture = PixelBuffer::make(width, height, PixelFormat::bgra);
  const auto& plane = picture->plane(0);
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      const Rgba colour = painting(x + 0.5, y + 0.5);
      std::uint8_t* pixel = at(plane, 4 * x, y);
      // Colour is multiplied by alpha before rounding: red 1 at alpha 0.5 gives 127.5, stored as
      // 128.
      pixel[0] = code(255 * colour.blue * colour.alpha);
      pixel[1] = code(255 * colour.green * colour.alpha);
      pixel[2] = code(255 * colour.red * colour.alpha);
      pixel[3] = code(255 * colour.alpha);
    }
  }
  picture->setColourTags(Platform::ColourTags::bt709());
  return picture;
}

PixelBuffer::Ref filledPicture(std::int64_t width, std::int64_t height, PixelFormat format,
                               std::uint8_t value) {
  auto picture = PixelBuffer::make(width, height, format);
  for (int index = 0; index < picture->planeCount(); ++index) {
    const auto& plane = picture->plane(index);
    // The fill covers whole rows, including bytes beyond the visible width.
    std::memset(plane.data, value, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  return picture;
}

std::uint8_t lumaAt(const PixelBuffer& picture, std::int64_t x, std::int64_t y) {
  return *at(picture.plane(0), x, y);
}

std::pair<std::uint8_t, std::uint8_t> chromaAt(const PixelBuffer& picture, std::int64_t x,
                                               std::int64_t y) {
  const std::uint8_t* pair = at(picture.plane(1), 2 * x, y);
  return {pair[0], pair[1]};
}

std::array<std::uint8_t, 4> bgraAt(const PixelBuffer& picture, std::int64_t x, std::int64_t y) {
  const std::uint8_t* pixel = at(picture.plane(0), 4 * x, y);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Difference differenceOf(const PixelBuffer& a, const PixelBuffer& b) {
  Difference difference;
  for (int index = 0; index < a.planeCount(); ++index) {
    const auto& pa = a.plane(index);
    const auto& pb = b.plane(index);
    // Bytes per position: four for BGRA, one for luma, two for the interleaved chroma. Byte 7 of a
    // chroma row is thus reported as sample 3, channel 1.
    const int samples = a.format() == PixelFormat::bgra ? 4 : index == 0 ? 1 : 2;
    for (std::int64_t y = 0; y < pa.rows; ++y) {
      for (std::int64_t k = 0; k < pa.width * samples; ++k) {
        const int d = std::abs(*at(pa, k, y) - *at(pb, k, y));
        // Strictly greater, so `where` names the first of several equal differences and stays
        // empty when the pictures match.
        if (d > difference.largest) {
          difference.largest = d;
          difference.where = "plane " + std::to_string(index) + " sample (" +
                             std::to_string(k / samples) + ", " + std::to_string(y) + ") channel " +
                             std::to_string(k % samples) + ": " + std::to_string(*at(pa, k, y)) +
                             " against " + std::to_string(*at(pb, k, y));
        }
      }
    }
  }
  return difference;
}

}  // namespace RenderKitTesting
