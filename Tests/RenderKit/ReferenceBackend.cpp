/*
 * Draws a list of quads pixel by pixel in double precision, favouring plain arithmetic over speed.
 * Each side of the list is composited into an image of premultiplied R'G'B'A, with quads laid over
 * one another in list order. A second side, if there is one, is then blended in, grain is added,
 * and only at the end are the values rounded to bytes in the target's format. Geometry is given in
 * canvas units and scaled to the size of the target, so the two sizes may differ.
 */
#include "ReferenceBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderKit/Drawing/FilmGrain.h"

namespace RenderKitTesting {

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::Quad;

// The BT.709 luma weights. Green takes the rest, 0.7152, so that the three add up to 1 and white
// has a luminance of 1.
constexpr double kr = 0.2126;
constexpr double kb = 0.0722;
constexpr double kg = 1 - kr - kb;

// Colour channels are already multiplied by alpha, nominally 0 to 1. Nothing limits them on the
// way: video colours may fall outside that range until code clamps them.
struct Rgba {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;
};

// Alpha is scaled along with the colour, which keeps the result premultiplied; this is how opacity
// and blend amounts are applied.
Rgba operator*(Rgba colour, double factor) {
  return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor};
}
Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

// Pixels lie row by row without padding, and at does no bounds check.
struct Image {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::vector<Rgba> pixels;

  Image(std::int64_t width_, std::int64_t height_, Rgba fill)
      : width(width_), height(height_), pixels(static_cast<std::size_t>(width_ * height_), fill) {}
  Rgba& at(std::int64_t x, std::int64_t y) {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
  const Rgba& at(std::int64_t x, std::int64_t y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};

// Here x counts bytes, not pixels: callers pass 4 * x + channel for 'BGRA' and 2 * x + channel for
// the chroma plane.
std::uint8_t byteAt(const Platform::PixelPlane& plane, std::int64_t x, std::int64_t y) {
  return plane.data[static_cast<std::size_t>(y) * plane.bytesPerRow + static_cast<std::size_t>(x)];
}

// Bilinear between pixel centres i + 0.5, the nearest edge pixel beyond the first and last.
template <class Value>
double bilinear(double u, double v, std::int64_t width, std::int64_t height, Value&& value) {
  // With a width of 4, u = 2.0 gives x = 1.5, an even mix of pixels 1 and 2, and u = 0.2 is held
  // at pixel 0. The width and height must be at least 1, or the bounds of the clamp would cross.
  const double x = std::clamp(u - 0.5, 0.0, static_cast<double>(width - 1));
  const double y = std::clamp(v - 0.5, 0.0, static_cast<double>(height - 1));
  const auto x0 = static_cast<std::int64_t>(std::floor(x));
  const auto y0 = static_cast<std::int64_t>(std::floor(y));
  const std::int64_t x1 = std::min(x0 + 1, width - 1);
  const std::int64_t y1 = std::min(y0 + 1, height - 1);
  const double fx = x - static_cast<double>(x0);
  const double fy = y - static_cast<double>(y0);
  return (value(x0, y0) * (1 - fx) + value(x1, y0) * fx) * (1 - fy) +
         (value(x0, y1) * (1 - fx) + value(x1, y1) * fx) * fy;
}

// Black turned see-through: alpha from 0 (no channel above 0.07) to 1 (one at 0.30 or more),
// no channel above alpha.
void keyBlack(Rgba& pixel) {
  // A pixel without alpha has no colour to recover, and the division below would be by zero.
  if (!(pixel.a > 0)) return;
  const double r = pixel.r / pixel.a;
  const double g = pixel.g / pixel.a;
  const double b = pixel.b / pixel.a;
  // A brightest channel of 0.185 gives (0.185 - 0.07) / 0.23 = 0.5, half see-through.
  const double key = std::clamp((std::max({r, g, b}) - 0.07) / 0.23, 0.0, 1.0);
  // A channel above the key is cut down to it so that the colour stays valid as premultiplied,
  // then the pixel's former alpha is multiplied back in. At 0.08 the key is about 0.043, and so is
  // the brightest channel.
  pixel = {std::min(r, key) * pixel.a, std::min(g, key) * pixel.a, std::min(b, key) * pixel.a,
           key * pixel.a};
}

// The colour of a '420v' picture at a place (in its luma pixels): its luma taken bilinearly
// there, its chroma bilinearly at the same place of the half-size chroma plane, through the
// BT.709 video-range matrix; when keyed, the key applied to that colour.
Rgba videoColourAt(const PixelBuffer& pixels, double u, double v, bool keyed) {
  const auto& luma = pixels.plane(0);
  const auto& chroma = pixels.plane(1);
  const double y = bilinear(u, v, luma.width, luma.rows, [&](std::int64_t x, std::int64_t row) {
    return static_cast<double>(byteAt(luma, x, row));
  });
  const auto sample = [&](int channel) {
    // Halving the place puts each chroma sample in the middle of its 2 × 2 luma pixels: u = 1.0,
    // between the first two luma centres, becomes 0.5, the centre of the first chroma sample. This
    // agrees with the averaging in write.
    return bilinear(u / 2, v / 2, chroma.width, chroma.rows, [&](std::int64_t x, std::int64_t row) {
      return static_cast<double>(byteAt(chroma, 2 * x + channel, row));
    });
  };
  // Luma codes 16 to 235 map to 0 to 1, and chroma codes 16 to 240 to -0.5 to 0.5.
  const double luminance = (y - 16) / 219.0;
  const double pb = (sample(0) - 128) / 224.0;
  const double pr = (sample(1) - 128) / 224.0;
  const double r = luminance + 2 * (1 - kr) * pr;
  const double b = luminance + 2 * (1 - kb) * pb;
  // Solves the luminance equation for green once red and blue are known, so the weights above are
  // the only constants needed.
  const double g = (luminance - kr * r - kb * b) / kg;
  Rgba colour{r, g, b, 1};
  // The key comes after the interpolation here, whereas bgraImage applies it to each pixel before.
  // The key is not linear, so the two orders differ at edges.
  if (keyed) keyBlack(colour);
  return colour;
}

// A 'BGRA' picture's pixels in premultiplied R'G'B'A, keyed first when asked.
Image bgraImage(const PixelBuffer& pixels, bool keyed) {
  Image image(pixels.width(), pixels.height(), {});
  const auto& plane = pixels.plane(0);
  for (std::int64_t y = 0; y < image.height; ++y) {
    for (std::int64_t x = 0; x < image.width; ++x) {
      Rgba& pixel = image.at(x, y);
      // The bytes lie in the order blue, green, red, alpha. The colours are taken as premultiplied
      // already.
      pixel = {byteAt(plane, 4 * x + 2, y) / 255.0, byteAt(plane, 4 * x + 1, y) / 255.0,
               byteAt(plane, 4 * x, y) / 255.0, byteAt(plane, 4 * x + 3, y) / 255.0};
      if (keyed) keyBlack(pixel);
    }
  }
  return image;
}

void layOver(Image& picture, const Quad& quad, StreamBase::CanvasSize canvas) {
  // Written as negated comparisons so that a NaN is turned away together with zero and negative
  // values.
  if (!(quad.opacity > 0) || !(quad.kept.width > 0) || !(quad.kept.height > 0)) return;
  const bool video = quad.pixels->format() == PixelFormat::yuv420VideoRange;
  // Video is sampled straight from its planes by videoColourAt, so its image stays empty and must
  // not be sampled.
  const Image source = video ? Image(0, 0, {}) : bgraImage(*quad.pixels, quad.seeThroughBlack);
  const double sx = static_cast<double>(picture.width) / static_cast<double>(canvas.width);
  const double sy = static_cast<double>(picture.height) / static_cast<double>(canvas.height);
  // The area drawn is where the quad's rectangle, its clip and the picture overlap, in picture
  // pixels. Where they do not overlap, no pixel centre passes the tests below.
  const double left = std::max({quad.rect.x * sx, quad.clip.x * sx, 0.0});
  const double right =
      std::min({(quad.rect.x + quad.rect.width) * sx, (quad.clip.x + quad.clip.width) * sx,
                static_cast<double>(picture.width)});
  const double top = std::max({quad.rect.y * sy, quad.clip.y * sy, 0.0});
  const double bottom =
      std::min({(quad.rect.y + quad.rect.height) * sy, (quad.clip.y + quad.clip.height) * sy,
                static_cast<double>(picture.height)});
  // An opacity above 1 would give the picture underneath a negative weight.
  const double opacity = std::min(quad.opacity, 1.0);
  // Canvas position → the kept part, held half a pixel inside it so that its edge repeats.
  const auto sourceAt = [](double canvasAt, double rectStart, double rectSize, double keptStart,
                           double keptSize) {
    // With a rectangle from 100, 200 wide, showing a kept part from 0, 400 wide, canvas position
    // 150 maps to 50 * 400 / 200 = 100. An empty rectangle covers no pixel centre, so its size is
    // never the divisor.
    const double u = keptStart + (canvasAt - rectStart) * keptSize / rectSize;
    // A kept part narrower than one pixel has no room for half a pixel at either side, and the
    // clamp's bounds would cross; its middle is used throughout.
    if (keptSize < 1) return keptStart + keptSize / 2;
    return std::clamp(u, keptStart + 0.5, keptStart + keptSize - 0.5);
  };
  for (std::int64_t y = 0; y < picture.height; ++y) {
    const double cy = y + 0.5;
    // The start is included and the end is not, so a centre lying exactly on the shared edge of
    // two quads belongs to one of them only.
    if (!(cy >= top && cy < bottom)) continue;
    const double v =
        sourceAt(cy / sy, quad.rect.y, quad.rect.height, quad.kept.y, quad.kept.height);
    for (std::int64_t x = 0; x < picture.width; ++x) {
      const double cx = x + 0.5;
      if (!(cx >= left && cx < right)) continue;
      const double u =
          sourceAt(cx / sx, quad.rect.x, quad.rect.width, quad.kept.x, quad.kept.width);
      // Interpolates one channel at a time on premultiplied values, so see-through pixels add no
      // colour of their own at soft edges.
      const auto channel = [&](double Rgba::*member) {
        return bilinear(u, v, source.width, source.height, [&](std::int64_t px, std::int64_t py) {
          return source.at(px, py).*member;
        });
      };
      const Rgba colour =
          video ? videoColourAt(*quad.pixels, u, v, quad.seeThroughBlack)
                : Rgba{channel(&Rgba::r), channel(&Rgba::g), channel(&Rgba::b), channel(&Rgba::a)};
      const Rgba sample = colour * opacity;
      Rgba& under = picture.at(x, y);
      // Source-over for premultiplied colour. White at opacity 0.5 over opaque black gives 0.5 + 0
      // * 0.5 = 0.5 in colour and 0.5 + 1 * 0.5 = 1 in alpha.
      under = sample + under * (1 - sample.a);
    }
  }
}

Image side(const std::vector<Quad>& quads, bool opaque, StreamBase::CanvasSize canvas,
           std::int64_t width, std::int64_t height) {
  Image picture(width, height, opaque ? Rgba{0, 0, 0, 1} : Rgba{0, 0, 0, 0});
  for (const Quad& quad : quads) layOver(picture, quad, canvas);
  return picture;
}

void addGrain(Image& picture) {
  for (std::int64_t y = 0; y < picture.height; ++y) {
    for (std::int64_t x = 0; x < picture.width; ++x) {
      Rgba& c = picture.at(x, y);
      // The distance of the nearest channel from black or white, negative when a channel is
      // already outside 0 to 1.
      const double room = std::min(std::min({c.r, c.g, c.b}), 1 - std::max({c.r, c.g, c.b}));
      // A step of 1 moves the pixel by 1 / 219, one video luma code. With less than that much room
      // the change shrinks, reaching nothing at pure black or white. All three channels get the
      // same change, so luminance moves and chroma does not.
      const double change =
          RenderKit::FilmGrain::step(x, y) * std::clamp(219 * room, 0.0, 1.0) / 219;
      c.r += change;
      c.g += change;
      c.b += change;
    }
  }
}

// Clamps before the conversion, since turning a double outside the byte's range into an integer
// type is undefined.
std::uint8_t code(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

// The picture must be as large as the target, as draw makes it. A format other than 'BGRA' is
// written as two planes, luma and interleaved chroma.
void write(const Image& picture, PixelBuffer& into) {
  if (into.format() == PixelFormat::bgra) {
    const auto& plane = into.plane(0);
    for (std::int64_t y = 0; y < picture.height; ++y) {
      std::uint8_t* row = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
      for (std::int64_t x = 0; x < picture.width; ++x) {
        const Rgba& c = picture.at(x, y);
        row[4 * x] = code(255 * c.b);
        row[4 * x + 1] = code(255 * c.g);
        row[4 * x + 2] = code(255 * c.r);
        row[4 * x + 3] = code(255 * c.a);
      }
    }
    return;
  }
  // Works on premultiplied colour and ignores alpha, so see-through parts come out as if over
  // black.
  const auto luminance = [](const Rgba& c) { return kr * c.r + kg * c.g + kb * c.b; };
  const auto& luma = into.plane(0);
  for (std::int64_t y = 0; y < picture.height; ++y) {
    for (std::int64_t x = 0; x < picture.width; ++x) {
      luma.data[static_cast<std::size_t>(y) * luma.bytesPerRow + static_cast<std::size_t>(x)] =
          code(16 + 219 * luminance(picture.at(x, y)));
    }
  }
  const auto& chroma = into.plane(1);
  for (std::int64_t cy = 0; cy < chroma.rows; ++cy) {
    for (std::int64_t cx = 0; cx < chroma.width; ++cx) {
      double pb = 0;
      double pr = 0;
      int count = 0;
      // Averages the 2 × 2 pixels under one chroma sample. At the end of an odd width or height
      // fewer exist, so the sum is divided by the count and not by four.
      for (std::int64_t y = 2 * cy; y < std::min(2 * cy + 2, picture.height); ++y) {
        for (std::int64_t x = 2 * cx; x < std::min(2 * cx + 2, picture.width); ++x) {
          const Rgba& c = picture.at(x, y);
          pb += (c.b - luminance(c)) / (2 * (1 - kb));
          pr += (c.r - luminance(c)) / (2 * (1 - kr));
          ++count;
        }
      }
      std::uint8_t* pair = chroma.data + static_cast<std::size_t>(cy) * chroma.bytesPerRow +
                           static_cast<std::size_t>(2 * cx);
      // Cb comes first, then Cr. An average of 0.5 becomes 128 + 112 = 240, and grey stays at 128.
      pair[0] = code(128 + 224 * pb / count);
      pair[1] = code(128 + 224 * pr / count);
    }
  }
}

}  // namespace

std::optional<double> ReferenceBackend::draw(const RenderKit::DrawList& list,
                                             StreamBase::CanvasSize canvas, PixelBuffer& into,
                                             RenderKit::DrawPriority, RenderKit::DrawScratch&) {
  Image picture = side(list.quads, list.opaque, canvas, into.width(), into.height());
  if (list.over) {
    // The test for above zero also turns a NaN into 0, which leaves the first side unchanged.
    const double amount = list.over->amount > 0 ? std::min(list.over->amount, 1.0) : 0;
    const Image over = side(list.over->quads, list.opaque, canvas, into.width(), into.height());
    for (std::size_t k = 0; k < picture.pixels.size(); ++k) {
      // Mixes two finished sides, alpha included, so two opaque sides stay opaque: 1 * (1 -
      // amount) + 1 * amount = 1.
      picture.pixels[k] = picture.pixels[k] * (1 - amount) + over.pixels[k] * amount;
    }
  }
  // Grain goes on once, after the blend and before the rounding. Added to each side it would be
  // scaled by the blend, and after write the fractions of a code it relies on would be lost.
  if (list.grain) addGrain(picture);
  write(picture, into);
  return 0.0;
}

}  // namespace RenderKitTesting
