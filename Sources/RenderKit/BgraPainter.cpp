/*
 * Paints into a buffer of four bytes per pixel: blue, green, red, alpha. fill resets the whole
 * picture, then place lays one quad over what is there, so quads go in from back to front. The
 * geometry's ranges must already lie within the buffer.
 */
#include "RenderKit/BgraPainter.h"

#include <algorithm>
#include <cstring>

#include "RenderKit/SourceSampler.h"

namespace RenderKit::BgraPainter {

namespace {

// The cast drops the fraction, so the added half makes it round: 138.75 becomes 139, while -3
// gives 0 and 300 gives 255.
std::uint8_t byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

void fill(Platform::PixelBuffer& into, bool opaque) {
  const Platform::PixelPlane& plane = into.plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    std::uint8_t* out = plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
    if (!opaque) {
      std::memset(out, 0, static_cast<std::size_t>(plane.width) * 4);
      continue;
    }
    for (std::int64_t x = 0; x < plane.width; ++x) {
      out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 0;
      out[4 * x + 3] = 255;
    }
  }
}

void place(const Quad& quad, const QuadGeometry& geometry, Platform::PixelBuffer& into,
           DrawScratch& scratch) {
  const float opacity = quad.opacity >= 1 ? 1.0f : static_cast<float>(quad.opacity);
  const SourceSampler sampler(*quad.pixels, quad.seeThroughBlack);
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const std::int64_t count = across.end - across.first;
  auto& samples = scratch.samples;
  // Storage grows and is never shrunk here; entries past `count` are leftovers and are not read.
  if (samples.size() < static_cast<std::size_t>(count)) samples.resize(static_cast<std::size_t>(count));
  // Source columns are the same for each row, so they are worked out once, at pixel middles.
  for (std::int64_t k = 0; k < count; ++k) {
    samples[static_cast<std::size_t>(k)].position =
        across.source(static_cast<double>(across.first + k) + 0.5);
  }
  const Platform::PixelPlane& plane = into.plane(0);
  const float scale = 255 * opacity;
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const double v = down.source(static_cast<double>(y) + 0.5);
    std::uint8_t* out =
        plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow + 4 * across.first;
    for (std::int64_t k = 0; k < count; ++k) {
      const auto sample = sampler.at(samples[static_cast<std::size_t>(k)].position, v);
      // The colour is not multiplied by alpha here, so it must come premultiplied. Red 0.5 with
      // alpha 0.5 at opacity 0.5 over 100 gives 63.75 + 75, stored as 139.
      const float keep = 1 - sample.alpha * opacity;
      std::uint8_t* pixel = out + 4 * k;
      pixel[0] = byte(sample.colour.blue * scale + pixel[0] * keep);
      pixel[1] = byte(sample.colour.green * scale + pixel[1] * keep);
      pixel[2] = byte(sample.colour.red * scale + pixel[2] * keep);
      pixel[3] = byte(sample.alpha * scale + pixel[3] * keep);
    }
  }
}

}  // namespace RenderKit::BgraPainter
