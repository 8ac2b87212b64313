#pragma once

#include <cstdint>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/Bt709.h"
#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/SeeThroughBlack.h"

namespace RenderKit {

// Bilinear samples of a source picture of either format as premultiplied R'G'B' with alpha,
// the see-through-black key applied when asked, one place at a time (for keyed quads, where
// the key's curve has to be worked out at every place anyway). Positions are in the source's
// luma pixels.
class SourceSampler {
 public:
  struct Sample {
    Bt709::Rgb colour;  // premultiplied
    float alpha;
  };

  SourceSampler(const Platform::PixelBuffer& source, bool keyed)
      : source_(source),
        keyed_(keyed),
        video_(source.format() == Platform::PixelFormat::yuv420VideoRange) {}

  bool isVideo() const { return video_; }

  Sample at(double u, double v) const {
    const QuadGeometry::Tap across = tapAt(u, source_.width());
    const QuadGeometry::Tap down = tapAt(v, source_.height());
    if (video_) {
      const Platform::PixelPlane& luma = source_.plane(0);
      const Platform::PixelPlane& chroma = source_.plane(1);
      const float y = bilinear(luma, 1, 0, across, down);
      const QuadGeometry::Tap chromaAcross = tapAt(u / 2, chroma.width);
      const QuadGeometry::Tap chromaDown = tapAt(v / 2, chroma.rows);
      const float cb = bilinear(chroma, 2, 0, chromaAcross, chromaDown);
      const float cr = bilinear(chroma, 2, 1, chromaAcross, chromaDown);
      Bt709::Rgb colour = Bt709::colour(y, cb, cr);
      if (!keyed_) return {colour, 1};
      const float alpha = SeeThroughBlack::keyed(colour);
      return {colour, alpha};
    }
    const Platform::PixelPlane& plane = source_.plane(0);
    constexpr float unit = 1.0f / 255;
    const float alpha = bilinear(plane, 4, 3, across, down) * unit;
    Bt709::Rgb colour{bilinear(plane, 4, 2, across, down) * unit,
                      bilinear(plane, 4, 1, across, down) * unit,
                      bilinear(plane, 4, 0, across, down) * unit};
    if (!keyed_) return {colour, alpha};
    if (!(alpha > 0)) return {{0, 0, 0}, 0};
    Bt709::Rgb straight{colour.red / alpha, colour.green / alpha, colour.blue / alpha};
    const float key = SeeThroughBlack::keyed(straight);
    return {{straight.red * alpha, straight.green * alpha, straight.blue * alpha}, key * alpha};
  }

 private:
  // Channel `channel` of samples `stride` bytes apart; the second pixel of a tap is the first
  // one again at the last column or row.
  static float bilinear(const Platform::PixelPlane& plane, int stride, int channel,
                        QuadGeometry::Tap across, QuadGeometry::Tap down) {
    const std::int64_t nextColumn =
        across.index + 1 < plane.width ? across.index + 1 : across.index;
    const std::int64_t nextRow = down.index + 1 < plane.rows ? down.index + 1 : down.index;
    const std::uint8_t* top = plane.data + static_cast<std::size_t>(down.index) * plane.bytesPerRow;
    const std::uint8_t* bottom = plane.data + static_cast<std::size_t>(nextRow) * plane.bytesPerRow;
    const std::int64_t a = across.index * stride + channel;
    const std::int64_t b = nextColumn * stride + channel;
    const float upper = static_cast<float>(top[a]) +
                        (static_cast<float>(top[b]) - static_cast<float>(top[a])) * across.weight;
    const float lower =
        static_cast<float>(bottom[a]) +
        (static_cast<float>(bottom[b]) - static_cast<float>(bottom[a])) * across.weight;
    return upper + (lower - upper) * down.weight;
  }

  const Platform::PixelBuffer& source_;
  bool keyed_;
  bool video_;
};

}  // namespace RenderKit
