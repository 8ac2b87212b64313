/*
 * Draws one layer at a time into the drawing context. `draw` picks a method by the layer's kind;
 * the shape methods leave out what has lengths that cannot be drawn, build a path in design units
 * and hand it to `fill`, `stroke` or the context itself. The remaining seconds, progress and scale
 * are set once in the constructor, so one renderer shows one moment. Each layer paints over what
 * is already there, so the order of the calls is the stacking order.
 */
#include "CountdownDesigns/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CountdownDesigns/ColorString.h"
#include "CountdownDesigns/DrawingLimits.h"

namespace CountdownDesigns {

using Platform::Path;
using Platform::Point;
using Platform::Rect;
using Platform::StrokeStyle;

namespace {

constexpr double pi = std::numbers::pi;
// How far a ring's shadow reaches, in units, and its blur in pixels at full size.
constexpr double ringGlow = 44;

double valueOf(const std::optional<double>& value) { return value.value_or(0); }

// Whether every one of these lengths can be drawn; a shape with one that cannot draws nothing.
bool drawable(std::initializer_list<double> lengths) {
  return std::all_of(lengths.begin(), lengths.end(), DrawingLimits::isDrawableLength);
}

// True for an empty list, so a dash list without entries does not stop a ring.
bool drawable(const std::vector<double>& lengths) {
  return std::all_of(lengths.begin(), lengths.end(), DrawingLimits::isDrawableLength);
}

// Takes the first two numbers as a pair and ignores further ones.
std::optional<Point> point(const std::vector<double>& numbers) {
  if (numbers.size() < 2 || !drawable({numbers[0], numbers[1]})) return std::nullopt;
  return Point{numbers[0], numbers[1]};
}

// Gives nothing for a fill that is neither linear nor radial, lacks stops or has an unusable
// point; `fill` and `stroke` then leave the picture as it is.
std::optional<Platform::Gradient> gradient(const Fill& fill) {
  std::vector<Platform::GradientStop> stops;
  const auto stopsOf = [&](const std::vector<Stop>& list) {
    for (const Stop& stop : list) stops.push_back({stop.offset, colorFromString(stop.color)});
  };
  if (const auto* linear = std::get_if<Fill::Linear>(&fill.value)) {
    const auto from = point(linear->from);
    const auto to = point(linear->to);
    if (!from || !to || linear->stops.empty()) return std::nullopt;
    stopsOf(linear->stops);
    return Platform::Gradient::linear(*from, *to, std::move(stops));
  }
  if (const auto* radial = std::get_if<Fill::Radial>(&fill.value)) {
    const auto at = point(radial->at);
    // `point` serves here only as a checked pair: x is the first radius, y the second.
    const auto radii = point(radial->radii);
    if (!at || !radii || radial->stops.empty()) return std::nullopt;
    stopsOf(radial->stops);
    return Platform::Gradient::radial(*at, radii->x, radii->y, std::move(stops));
  }
  return std::nullopt;
}

Path rectPath(const Rect& rect) {
  Path path;
  path.addRect(rect);
  return path;
}

Rect layerRect(const Layer& layer) {
  return {valueOf(layer.x), valueOf(layer.y), valueOf(layer.w), valueOf(layer.h)};
}

// A box, with its corner radius and notch, that can be drawn.
bool drawableTile(const Layer& layer) {
  return drawable({valueOf(layer.x), valueOf(layer.y), valueOf(layer.w), valueOf(layer.h),
                   valueOf(layer.radius), valueOf(layer.notch)});
}

}  // namespace

// The context, fonts and words are held by reference and must outlive the renderer.
Renderer::Renderer(Platform::DrawContext& context, const CountdownFonts& fonts,
                   std::int64_t remaining, double progress,
                   const std::map<std::string, std::string>& words, double scale)
    : context_(context),
      fonts_(fonts),
      remaining_(remaining),
      progress_(progress),
      words_(words),
      scale_(scale) {}

void Renderer::draw(const Layer& layer, const Platform::Image* picture, bool transparent) {
  using Kind = Layer::Kind;
  switch (layer.kind) {
    case Kind::backdrop:
      if (!transparent) backdrop(picture);
      // Drawn even when the backdrop is left out, so a transparent countdown still lays its scrim
      // over the pictures beneath.
      if (layer.scrim) fill(rectPath({0, 0, designWidth, designHeight}), *layer.scrim);
      break;
    case Kind::rect:
      rect(layer);
      break;
    case Kind::circles:
      circles(layer);
      break;
    case Kind::ring:
      ring(layer);
      break;
    case Kind::grid:
      grid(layer);
      break;
    case Kind::stars:
      stars(layer);
      break;
    case Kind::rays:
      rays(layer);
      break;
    case Kind::notchedTile:
      notchedTile(layer);
      break;
    case Kind::flipTile:
      flipTile(layer);
      break;
    case Kind::orbits:
      orbits(layer);
      break;
    case Kind::text:
      text(layer);
      break;
    case Kind::number:
      number(layer);
      break;
  }
}

void Renderer::fill(const Path& path, const Fill& fill) {
  if (const std::string* color = fill.colorString()) {
    context_.fill(path, colorFromString(*color));
  } else if (const auto shading = gradient(fill)) {
    context_.fill(path, *shading);
  }
}

void Renderer::stroke(const Path& path, const StrokeStyle& style, const Fill& fill) {
  if (const std::string* color = fill.colorString()) {
    context_.stroke(path, style, colorFromString(*color));
  } else if (const auto shading = gradient(fill)) {
    context_.stroke(path, style, *shading);
  }
}

void Renderer::backdrop(const Platform::Image* picture) {
  // Painted first, so that it shows when there is no picture and through the picture's see-through
  // parts.
  context_.fill(rectPath({0, 0, designWidth, designHeight}), colorFromString("#1c1c1c"));
  if (picture == nullptr) return;
  const double w = picture->width();
  const double h = picture->height();
  // The picture covers the whole design area, centred; what sticks out is cut off.
  const double s = std::max(designWidth / w, designHeight / h);
  // A picture of 1000 x 1000 gives s = max(1.92, 1.08) = 1.92: it is drawn 1920 x 1920 from y =
  // -420, and 420 units stick out above and below.
  context_.drawImage(*picture,
                     {(designWidth - s * w) / 2, (designHeight - s * h) / 2, s * w, s * h},
                     Platform::DrawContext::Blend::normal, true);
}

// Starts on the top edge, one radius past the left corner, and goes round by way of the right
// side. Each arc call names the corner it rounds and the corner after it. A negative radius counts
// as 0.
Path Renderer::roundedRect(const Layer& layer) const {
  const Rect box = layerRect(layer);
  const double r = std::max(valueOf(layer.radius), 0.0);
  const double right = box.x + box.width;
  const double bottom = box.y + box.height;
  Path path;
  path.moveTo({box.x + r, box.y});
  path.addTangentArc({right, box.y}, {right, bottom}, r);
  path.addTangentArc({right, bottom}, {box.x, bottom}, r);
  path.addTangentArc({box.x, bottom}, {box.x, box.y}, r);
  path.addTangentArc({box.x, box.y}, {right, box.y}, r);
  path.close();
  return path;
}

void Renderer::rect(const Layer& layer) {
  if (!layer.fill || !drawableTile(layer)) return;
  const bool rounded = layer.radius && *layer.radius > 0;
  fill(rounded ? roundedRect(layer) : rectPath(layerRect(layer)), *layer.fill);
}

void Renderer::circles(const Layer& layer) {
  if (!layer.fill || !layer.items) return;
  // One path filled once: a see-through fill does not build up where circles overlap.
  Path path;
  for (const auto& item : *layer.items) {
    // The size is tested first because the check after it reads three entries. A bad entry drops
    // only itself.
    if (item.size() < 3 || !drawable({item[0], item[1], item[2]})) continue;
    path.addCircle({item[0], item[1]}, item[2]);
  }
  fill(path, *layer.fill);
}

void Renderer::stars(const Layer& layer) {
  if (!layer.fill || !layer.items) return;
  Path path;
  for (const auto& item : *layer.items) {
    if (item.size() < 3 || !drawable({item[0], item[1], item[2]})) continue;
    const double cx = item[0];
    const double cy = item[1];
    const double r = item[2];
    // Places the control points that pull the four sides inward between the tips. With r = 100
    // they lie 22 units across and 22 up or down from the centre, so a side passes 36, 36 at its
    // middle, where a straight one would pass 50, 50.
    const double c = 0.22 * r;
    path.moveTo({cx, cy - r});
    path.quadTo({cx + c, cy - c}, {cx + r, cy});
    path.quadTo({cx + c, cy + c}, {cx, cy + r});
    path.quadTo({cx - c, cy + c}, {cx - r, cy});
    path.quadTo({cx - c, cy - c}, {cx, cy - r});
    path.close();
  }
  fill(path, *layer.fill);
}

void Renderer::ring(const Layer& layer) {
  if (!layer.stroke ||
      !drawable({valueOf(layer.x), valueOf(layer.y), valueOf(layer.r), valueOf(layer.width)}) ||
      (layer.dash && !drawable(*layer.dash))) {
    return;
  }
  double start = 0;
  double end = 0;
  // Angles are radians from 3 o'clock and, as y points down, grow clockwise. Progress 0.25 gives
  // start 0 and leaves three quarters of a turn up to 3 pi / 2, which is 12 o'clock; progress 1 is
  // held at 0.9995 and leaves a sliver of 0.18 degrees. A missing `remaining` takes the other
  // branch.
  if (layer.remaining == true) {
    // What is still to go, from where the progress has reached round to 12 o'clock; never empty.
    start = std::min(progress_, 0.9995) * 2 * pi - pi / 2;
    end = 3 * pi / 2;
  } else {
    // `from` and `to` count in half turns: the defaults 0 and 2 make a full circle.
    start = layer.from.value_or(0) * pi;
    end = layer.to.value_or(2) * pi;
  }
  Path path;
  const Point centre{valueOf(layer.x), valueOf(layer.y)};
  const double r = valueOf(layer.r);
  // The path begins on the arc's own first point, so no line leads to the arc from elsewhere.
  path.moveTo({centre.x + r * std::cos(start), centre.y + r * std::sin(start)});
  path.addArc(centre, r, start, end);

  StrokeStyle style;
  style.width = valueOf(layer.width);
  // A missing or unknown cap is round.
  style.cap = layer.cap == "butt" ? StrokeStyle::Cap::butt : StrokeStyle::Cap::round;
  style.join = StrokeStyle::Join::miter;
  style.miterLimit = 10;
  if (layer.dash) style.dash = *layer.dash;

  if (!layer.glow) {
    stroke(path, style, *layer.stroke);
    return;
  }
  // Negative insets grow the stroke's bounds by the reach of the shadow, which would otherwise be
  // cut off at the layer's edge. The bounds are in design units but the blur is in pixels, so only
  // the blur is multiplied by the scale.
  const Rect outline = context_.strokeBounds(path, style);
  context_.beginShadowLayer(outline.insetBy(-ringGlow, -ringGlow), ringGlow * scale_,
                            colorFromString(layer.glow->at(remaining_)));
  stroke(path, style, *layer.stroke);
  // Ends the layer begun above; the two calls must stay paired around the stroke.
  context_.endShadowLayer();
}

void Renderer::grid(const Layer& layer) {
  if (!layer.stroke || !layer.step) return;
  const double step = *layer.step;
  // A step of 0 would put line after line on the same spot.
  if (step == 0 || !std::isfinite(step) || !drawableTile(layer) ||
      !drawable({valueOf(layer.width)}))
    return;
  const Rect box = layerRect(layer);
  Path path;
  // Positions short of the end, and the end itself when one falls on it exactly; each is
  // computed from the start so that no rounding builds up.
  const auto lines = [&](double origin, double extent, auto&& add) {
    const double last = origin + extent;
    // From 0 over 100, step 25 gives 0, 25, 50, 75 and 100, while step 30 stops after 90. The
    // bound ends a tiny step after `largestCount` + 2 lines in one direction.
    for (std::int64_t i = 0; i <= DrawingLimits::largestCount + 1; ++i) {
      const double position = origin + static_cast<double>(i) * step;
      // A negative step walks backwards and suits a negative extent. When the signs disagree, the
      // first position is already past the end and nothing is added.
      const bool short_ = step > 0 ? position < last : position > last;
      if (!short_) {
        if (position == last) add(position);
        return;
      }
      add(position);
    }
  };
  lines(box.x, box.width, [&](double x) {
    path.moveTo({x, box.y});
    path.lineTo({x, box.y + box.height});
  });
  lines(box.y, box.height, [&](double y) {
    path.moveTo({box.x, y});
    path.lineTo({box.x + box.width, y});
  });
  StrokeStyle style;
  style.width = valueOf(layer.width);
  style.cap = StrokeStyle::Cap::butt;
  // Unlike a ring, a grid does not draw gradients: a stroke without a single colour becomes
  // "#000".
  const std::string* color = layer.stroke->colorString();
  context_.stroke(path, style, colorFromString(color != nullptr ? *color : "#000"));
}

void Renderer::rays(const Layer& layer) {
  if (!layer.fill || !layer.count ||
      !drawable({valueOf(layer.x), valueOf(layer.y), valueOf(layer.length)})) {
    return;
  }
  const double x = valueOf(layer.x);
  const double y = valueOf(layer.y);
  // `spread` is half the ray's opening in radians, whereas `from` and `step` count in half turns:
  // `from` 0.5 gives t = -pi / 2, straight up.
  const double spread = valueOf(layer.spread);
  const double length = valueOf(layer.length);
  // Limits the work for a huge count; with 0 or less the loop does not run.
  const std::int64_t count = std::min(*layer.count, DrawingLimits::largestCount);
  for (std::int64_t i = 0; i < count; ++i) {
    // Growing `from` and `step` turn the rays anticlockwise on the picture.
    const double t = -(valueOf(layer.from) + valueOf(layer.step) * static_cast<double>(i)) * pi;
    Path path;
    path.moveTo({x, y});
    path.lineTo({x + std::cos(t - spread) * length, y + std::sin(t - spread) * length});
    path.lineTo({x + std::cos(t + spread) * length, y + std::sin(t + spread) * length});
    path.close();
    // Filled ray by ray, so a see-through fill builds up where rays overlap.
    fill(path, *layer.fill);
  }
}

void Renderer::notchedTile(const Layer& layer) {
  if (!drawableTile(layer)) return;
  if (layer.fill) fill(roundedRect(layer), *layer.fill);
  // The notches are painted over the tile in the cutout colour, not cut out of it, so they must
  // come after the fill and should match what lies around the tile.
  if (!layer.cutout) return;
  const Rect box = layerRect(layer);
  const double mid = box.y + box.height / 2;
  const double n = valueOf(layer.notch);
  Path notches;
  // Each triangle starts 1 unit outside the box, so that it covers the tile's edge. For a box from
  // 100 to 300 and a notch of 20, the tips lie at 120 and 280.
  notches.moveTo({box.x - 1, mid - n});
  notches.lineTo({box.x + n, mid});
  notches.lineTo({box.x - 1, mid + n});
  notches.close();
  const double right = box.x + box.width;
  notches.moveTo({right + 1, mid - n});
  notches.lineTo({right - n, mid});
  notches.lineTo({right + 1, mid + n});
  notches.close();
  context_.fill(notches, colorFromString(*layer.cutout));
}

void Renderer::flipTile(const Layer& layer) {
  if (!drawableTile(layer)) return;
  if (layer.fill) fill(roundedRect(layer), *layer.fill);
  if (!layer.line) return;
  const Rect box = layerRect(layer);
  const double mid = box.y + box.height / 2;
  const Platform::Color color = colorFromString(*layer.line);
  // A bar 6 units high across the middle, and at each side a block of 14 x 28 that stands 4 units
  // out and reaches 10 in: for a box from 100 to 300, 96 to 110 and 290 to 304.
  for (const Rect& part : {Rect{box.x, mid - 3, box.width, 6}, Rect{box.x - 4, mid - 14, 14, 28},
                           Rect{box.x + box.width - 10, mid - 14, 14, 28}}) {
    context_.fill(rectPath(part), color);
  }
}

void Renderer::orbits(const Layer& layer) {
  if (!layer.count || !layer.colors || layer.colors->empty() ||
      !drawable({valueOf(layer.x), valueOf(layer.y), valueOf(layer.width), valueOf(layer.dot)})) {
    return;
  }
  const std::int64_t count = std::min(*layer.count, DrawingLimits::largestCount);
  const auto& colors = *layer.colors;
  for (std::int64_t i = 0; i < count; ++i) {
    const double n = static_cast<double>(i);
    // Half axes of orbit n, counted from 0. With `a` 300 and `aStep` -100, the orbit for n = 3 has
    // a = 0 and is skipped, but the one after it, at -100, is not skipped for being 0.
    const double a = valueOf(layer.a) + valueOf(layer.aStep) * n;
    const double b = valueOf(layer.b) + valueOf(layer.bStep) * n;
    // An orbit flattened to a line or a point has no ellipse to run along: it draws nothing.
    if (a == 0 || b == 0 || !drawable({a, b})) continue;
    // Orbits alternate between the first two colours; one colour serves them all.
    const Platform::Color color =
        colorFromString(colors[static_cast<std::size_t>(i % 2) % colors.size()]);
    // Carries a unit circle onto the orbit's ellipse. The tilt grows with n, so the first orbit is
    // not turned.
    const Platform::AffineTransform placement = Platform::AffineTransform{}
                                                    .translated(valueOf(layer.x), valueOf(layer.y))
                                                    .rotated(valueOf(layer.tilt) * n)
                                                    .scaled(a, b);
    const double start = valueOf(layer.start) + valueOf(layer.startStep) * n;
    // The length follows i % 3 and so repeats after three orbits: `sweep` 0.5 and `sweepStep` 0.25
    // give 0.5, 0.75, 1 and again 0.5 half turns. `start` above is in plain radians.
    const double sweep =
        (valueOf(layer.sweep) + valueOf(layer.sweepStep) * static_cast<double>(i % 3)) * pi;
    Path arc;
    arc.moveTo(placement.apply({std::cos(start), std::sin(start)}));
    arc.addArc(placement, {0, 0}, 1, start, start + sweep);
    StrokeStyle style;
    style.width = valueOf(layer.width);
    style.cap = StrokeStyle::Cap::butt;
    // Only the path went through the placement, not the context, so the line keeps its width all
    // along the stretched ellipse.
    context_.stroke(arc, style, color);

    Path dot;
    // Marks the arc's starting point. Just the centre is placed, so the dot stays round whatever a
    // and b are.
    dot.addCircle(placement.apply({std::cos(start), std::sin(start)}), valueOf(layer.dot));
    context_.fill(dot, color);
  }
}

}  // namespace CountdownDesigns
