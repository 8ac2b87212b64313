#include "RenderKit/Drawing/BgraPainter.h"

#include <algorithm>
#include <cstring>

#include "RenderKit/Drawing/Bt709.h"
#include "RenderKit/Drawing/SourceSampler.h"

namespace RenderKit::BgraPainter {

namespace {

using Platform::PixelBuffer;
using Platform::PixelPlane;

std::uint8_t byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

const std::uint8_t* rowOf(const PixelPlane& plane, std::int64_t row) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
}

std::uint8_t* destinationRow(const PixelPlane& plane, std::int64_t row, std::int64_t first) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow +
         static_cast<std::size_t>(4 * first);
}

// Codes × 256 to R'G'B' × 255: luma's scale and the chroma terms of red, green and blue.
constexpr float lumaScale = 255 / (219 * 256.0f);
constexpr float chromaScale = 255 / (224 * 256.0f);
constexpr float redFromCr = static_cast<float>(Bt709::redSpan) * chromaScale;
constexpr float blueFromCb = static_cast<float>(Bt709::blueSpan) * chromaScale;
constexpr float greenFromCb =
    static_cast<float>(Bt709::kb * Bt709::blueSpan / Bt709::kg) * chromaScale;
constexpr float greenFromCr =
    static_cast<float>(Bt709::kr * Bt709::redSpan / Bt709::kg) * chromaScale;

// A row of opaque pixels from luma and chroma samples (× 256); nothing beneath shows.
void writeOpaqueRow(std::uint8_t* __restrict out, const std::uint16_t* __restrict luma,
                    const std::uint16_t* __restrict chroma, std::int64_t count) {
  for (std::int64_t k = 0; k < count; ++k) {
    const float l = (static_cast<float>(luma[k]) - 16 * 256) * lumaScale;
    const float pb = static_cast<float>(chroma[2 * k]) - 128 * 256;
    const float pr = static_cast<float>(chroma[2 * k + 1]) - 128 * 256;
    out[4 * k] = byte(l + blueFromCb * pb);
    out[4 * k + 1] = byte(l - greenFromCb * pb - greenFromCr * pr);
    out[4 * k + 2] = byte(l + redFromCr * pr);
    out[4 * k + 3] = 255;
  }
}

// A '420v' source: its luma and its chroma resampled at every destination pixel, turned into
// R'G'B' and laid over at the opacity.
void placeVideo(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
                float opacity, DrawScratch& scratch) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const PixelPlane& luma = source.plane(0);
  const PixelPlane& chroma = source.plane(1);
  const std::int64_t count = across.end - across.first;
  scratch.first.setColumns(count, luma.width, [&](std::int64_t k) {
    return tapAt(across.source(static_cast<double>(across.first + k) + 0.5), luma.width);
  });
  scratch.second.setColumns(count, chroma.width, [&](std::int64_t k) {
    return tapAt(across.source(static_cast<double>(across.first + k) + 0.5) / 2, chroma.width);
  });
  std::uint16_t* lumaSamples = room(scratch.firstSamples, static_cast<std::size_t>(count));
  std::uint16_t* chromaSamples = room(scratch.secondSamples, static_cast<std::size_t>(2 * count));
  const PixelPlane& plane = into.plane(0);
  const float keep = 1 - opacity;
  const float y = opacity * lumaScale;
  const float red = opacity * redFromCr;
  const float blue = opacity * blueFromCb;
  const float greenCb = opacity * greenFromCb;
  const float greenCr = opacity * greenFromCr;
  for (std::int64_t row = down.first; row < down.end; ++row) {
    const double v = down.source(static_cast<double>(row) + 0.5);
    const auto lumaTap = tapAt(v, luma.rows);
    scratch.first.sample<1>(rowOf(luma, lumaTap.index),
                            rowOf(luma, std::min<std::int64_t>(lumaTap.index + 1, luma.rows - 1)),
                            lumaTap.weight, lumaSamples);
    const auto chromaTap = tapAt(v / 2, chroma.rows);
    scratch.second.sample<2>(
        rowOf(chroma, chromaTap.index),
        rowOf(chroma, std::min<std::int64_t>(chromaTap.index + 1, chroma.rows - 1)),
        chromaTap.weight, chromaSamples);
    std::uint8_t* out = destinationRow(plane, row, across.first);
    if (opacity >= 1) {
      writeOpaqueRow(out, lumaSamples, chromaSamples, count);
      continue;
    }
    for (std::int64_t k = 0; k < count; ++k) {
      const float l = (static_cast<float>(lumaSamples[k]) - 16 * 256) * y;
      const float pb = static_cast<float>(chromaSamples[2 * k]) - 128 * 256;
      const float pr = static_cast<float>(chromaSamples[2 * k + 1]) - 128 * 256;
      std::uint8_t* pixel = out + 4 * k;
      pixel[0] = byte(l + blue * pb + static_cast<float>(pixel[0]) * keep);
      pixel[1] = byte(l - greenCb * pb - greenCr * pr + static_cast<float>(pixel[1]) * keep);
      pixel[2] = byte(l + red * pr + static_cast<float>(pixel[2]) * keep);
      pixel[3] = byte(255 * opacity + static_cast<float>(pixel[3]) * keep);
    }
  }
}

// A 'BGRA' source: its premultiplied samples resampled and laid over.
void placeBgra(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
               float opacity, DrawScratch& scratch) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const PixelPlane& from = source.plane(0);
  const std::int64_t count = across.end - across.first;
  scratch.first.setColumns(count, from.width, [&](std::int64_t k) {
    return tapAt(across.source(static_cast<double>(across.first + k) + 0.5), from.width);
  });
  std::uint16_t* samples = room(scratch.firstSamples, static_cast<std::size_t>(4 * count));
  const PixelPlane& plane = into.plane(0);
  const float scale = opacity / 256;
  const float alphaScale = opacity / (256 * 255.0f);
  for (std::int64_t row = down.first; row < down.end; ++row) {
    const auto tap = tapAt(down.source(static_cast<double>(row) + 0.5), from.rows);
    scratch.first.sample<4>(rowOf(from, tap.index),
                            rowOf(from, std::min<std::int64_t>(tap.index + 1, from.rows - 1)),
                            tap.weight, samples);
    std::uint8_t* out = destinationRow(plane, row, across.first);
    for (std::int64_t k = 0; k < count; ++k) {
      const float keep = 1 - static_cast<float>(samples[4 * k + 3]) * alphaScale;
      for (int channel = 0; channel < 4; ++channel) {
        out[4 * k + channel] = byte(static_cast<float>(samples[4 * k + channel]) * scale +
                                    static_cast<float>(out[4 * k + channel]) * keep);
      }
    }
  }
}

// Any source, keyed: each pixel sampled on its own in floating point, the key applied to the
// colour sampled.
void placeKeyed(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into, float opacity,
                DrawScratch& scratch) {
  const SourceSampler sampler(*quad.pixels, true);
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const std::int64_t count = across.end - across.first;
  const double* centres = scratch.pixelCentreSources(across);
  const PixelPlane& plane = into.plane(0);
  const float scale = 255 * opacity;
  for (std::int64_t row = down.first; row < down.end; ++row) {
    const double v = down.source(static_cast<double>(row) + 0.5);
    std::uint8_t* out = destinationRow(plane, row, across.first);
    for (std::int64_t k = 0; k < count; ++k) {
      const auto sample = sampler.at(centres[k], v);
      const float keep = 1 - sample.alpha * opacity;
      std::uint8_t* pixel = out + 4 * k;
      pixel[0] = byte(sample.colour.blue * scale + pixel[0] * keep);
      pixel[1] = byte(sample.colour.green * scale + pixel[1] * keep);
      pixel[2] = byte(sample.colour.red * scale + pixel[2] * keep);
      pixel[3] = byte(sample.alpha * scale + pixel[3] * keep);
    }
  }
}

}  // namespace

void fill(PixelBuffer& into, bool opaque) {
  const PixelPlane& plane = into.plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    std::uint8_t* out = destinationRow(plane, row, 0);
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

void place(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into,
           DrawScratch& scratch) {
  const float opacity = quad.opacity >= 1 ? 1.0f : static_cast<float>(quad.opacity);
  if (quad.seeThroughBlack) {
    placeKeyed(quad, geometry, into, opacity, scratch);
  } else if (quad.pixels->format() == Platform::PixelFormat::bgra) {
    placeBgra(*quad.pixels, geometry, into, opacity, scratch);
  } else {
    placeVideo(*quad.pixels, geometry, into, opacity, scratch);
  }
}

}  // namespace RenderKit::BgraPainter
