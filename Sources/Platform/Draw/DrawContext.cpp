/*
 * Draws paths, images, text and shadows with cairo, into a picture of its own or into the memory
 * of a pixel buffer. Drawing goes to `current`: the innermost open shadow layer, or else the
 * picture. `beginShadowLayer` pushes an offscreen surface; `endShadowLayer` pops it, blurs its
 * alpha and paints the shadow and then the ink onto what lies below, so the two must pair up. A
 * cairo error stays with its context: that of a layer is kept in `failure_`, and `finishImage`
 * reports it or the picture's own and ends the use of the context.
 */
#include "Platform/Draw/DrawContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "Platform/Base/Precondition.h"
#include "Platform/Draw/ShadowBlur.h"

namespace Platform {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

Failure drawingFailure(cairo_status_t status) {
  const std::errc code =
      status == CAIRO_STATUS_NO_MEMORY ? std::errc::not_enough_memory : std::errc::invalid_argument;
  return Failure{std::make_error_code(code), std::string("The picture could not be drawn: ") +
                                                 cairo_status_to_string(status) + "."};
}

// The span of an arc drawn with growing angle from `start` until it reaches `end`: above 0 and at
// most one full turn, so that no angle, however large, makes more than one circle.
double arcSpan(double start, double end) {
  // From 0 to -π/2 the difference is negative, so a full turn is added and the arc spans 3π/2.
  // From 0 to 5π it is cut to 2π. Equal angles give 0.
  double span = end - start;
  if (span > fullTurn) return fullTurn;
  if (span < 0) {
    span = std::fmod(span, fullTurn);
    if (span < 0) span += fullTurn;
  }
  return span;
}

void addArc(cairo_t* cr, const Path::Element& element) {
  const double start = element.startAngle;
  const double end = start + arcSpan(start, element.endAngle);
  if (element.transform) {
    const AffineTransform& t = *element.transform;
    cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    // Cairo transforms points as they are added and does not keep the path in its saved state, so
    // the restore below takes back the matrix but leaves the arc in the path.
    cairo_save(cr);
    cairo_transform(cr, &matrix);
  }
  // Without a positive radius the arc shrinks to its centre, which is joined to the path like any
  // other point. With one, cairo itself draws a line from the current point to the start of the
  // arc.
  if (element.radius > 0) {
    cairo_arc(cr, element.point.x, element.point.y, element.radius, start, end);
  } else if (cairo_has_current_point(cr)) {
    cairo_line_to(cr, element.point.x, element.point.y);
  } else {
    cairo_move_to(cr, element.point.x, element.point.y);
  }
  if (element.transform) cairo_restore(cr);
}

double length(double x, double y) { return std::hypot(x, y); }

// An arc tangent to the lines from the current point to the corner and from the corner on, as a
// line to the first tangent point and the shorter arc to the second. Without a turn at the corner,
// or without a radius, it is a line to the corner.
void addTangentArc(cairo_t* cr, const Path::Element& element) {
  const Point corner = element.point;
  const Point toward = element.control;
  // A path that starts here starts at the corner; the first side then has length 0 and the element
  // ends as a line to the corner.
  if (!cairo_has_current_point(cr)) cairo_move_to(cr, corner.x, corner.y);
  double fromX = 0;
  double fromY = 0;
  cairo_get_current_point(cr, &fromX, &fromY);
  const double ax = fromX - corner.x;
  const double ay = fromY - corner.y;
  const double bx = toward.x - corner.x;
  const double by = toward.y - corner.y;
  const double aLength = length(ax, ay);
  const double bLength = length(bx, by);
  const double radius = element.radius;
  const double cross = ax * by - ay * bx;
  // The negated comparison also catches a radius that is not a number. A cross product of 0 means
  // that the two sides lie on one line, for which the divisions below have no usable result.
  if (!(radius > 0) || aLength == 0 || bLength == 0 || cross == 0) {
    cairo_line_to(cr, corner.x, corner.y);
    return;
  }
  const double ux = ax / aLength;
  const double uy = ay / aLength;
  const double vx = bx / bLength;
  const double vy = by / bLength;
  // Rounding can push the dot product of two unit vectors just beyond 1 or -1, where `acos` gives
  // no number.
  const double angle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
  // The circle's centre lies on the bisector of the corner. For a corner at (0, 0), sides to (10,
  // 0) and (0, 10) and radius 2, the angle is π/2, the reach 2 and the distance to the centre
  // 2.83, so the centre is (2, 2) and the tangent points are (2, 0) and (0, 2). The reach is not
  // limited by the length of the sides.
  const double reach = radius / std::tan(angle / 2);
  const double toCentre = radius / std::sin(angle / 2);
  const double bisectorX = ux + vx;
  const double bisectorY = uy + vy;
  const double bisectorLength = length(bisectorX, bisectorY);
  const double centreX = corner.x + bisectorX / bisectorLength * toCentre;
  const double centreY = corner.y + bisectorY / bisectorLength * toCentre;
  const double firstX = corner.x + ux * reach;
  const double firstY = corner.y + uy * reach;
  const double secondX = corner.x + vx * reach;
  const double secondY = corner.y + vy * reach;
  const double startAngle = std::atan2(firstY - centreY, firstX - centreX);
  const double endAngle = std::atan2(secondY - centreY, secondX - centreX);
  cairo_line_to(cr, firstX, firstY);
  // The sign of the cross product picks the direction of the shorter arc. In the example it is 100
  // and the angles are -π/2 and π: falling, cairo takes the end as -π and draws a quarter turn,
  // while rising would draw three quarters.
  if (cross < 0) {
    cairo_arc(cr, centreX, centreY, radius, startAngle, endAngle);
  } else {
    cairo_arc_negative(cr, centreX, centreY, radius, startAngle, endAngle);
  }
}

// Starts from an empty path, so nothing left in the context is drawn along with it. The points are
// fixed by the matrix in force now; a later change of matrix does not move them.
void replay(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const Path::Element& element : path.elements()) {
    switch (element.kind) {
      case Path::Element::Kind::move:
        cairo_move_to(cr, element.point.x, element.point.y);
        break;
      case Path::Element::Kind::line:
        cairo_line_to(cr, element.point.x, element.point.y);
        break;
      case Path::Element::Kind::quad: {
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, element.control.x, element.control.y);
        double x = 0;
        double y = 0;
        cairo_get_current_point(cr, &x, &y);
        const Point c = element.control;
        const Point e = element.point;
        // Cairo has only cubic curves. The same curve as a cubic has its control points two thirds
        // of the way from each end to the quadratic one: from (0, 0) by (3, 3) to (6, 0) they are
        // (2, 2) and (4, 2).
        cairo_curve_to(cr, x + 2.0 / 3 * (c.x - x), y + 2.0 / 3 * (c.y - y),
                       e.x + 2.0 / 3 * (c.x - e.x), e.y + 2.0 / 3 * (c.y - e.y), e.x, e.y);
        break;
      }
      case Path::Element::Kind::arc:
        addArc(cr, element);
        break;
      case Path::Element::Kind::tangentArc:
        addTangentArc(cr, element);
        break;
      case Path::Element::Kind::close:
        cairo_close_path(cr);
        break;
    }
  }
}

void setColor(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// A cairo pattern of the gradient, extended with its end colours; cairo keeps stops of equal
// offsets in the order given.
cairo_pattern_t* pattern(const Gradient& gradient) {
  // The caller owns the pattern and must destroy it.
  cairo_pattern_t* result =
      gradient.shape == Gradient::Shape::linear
          ? cairo_pattern_create_linear(gradient.start.x, gradient.start.y, gradient.end.x,
                                        gradient.end.y)
          : cairo_pattern_create_radial(gradient.start.x, gradient.start.y, gradient.startRadius,
                                        gradient.end.x, gradient.end.y, gradient.endRadius);
  for (const GradientStop& stop : gradient.stops) {
    cairo_pattern_add_color_stop_rgba(result, stop.offset, stop.color.red, stop.color.green,
                                      stop.color.blue, stop.color.alpha);
  }
  cairo_pattern_set_extend(result, CAIRO_EXTEND_PAD);
  return result;
}

// Sets every stroke parameter on each call, so none depends on an earlier stroke. The callers wrap
// it in a save and a restore to keep the changes from later drawing.
void applyStroke(cairo_t* cr, const StrokeStyle& style) {
  cairo_set_line_width(cr, style.width);
  switch (style.cap) {
    case StrokeStyle::Cap::butt:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    case StrokeStyle::Cap::round:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    case StrokeStyle::Cap::square:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      break;
  }
  switch (style.join) {
    case StrokeStyle::Join::miter:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      break;
    case StrokeStyle::Join::round:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      break;
    case StrokeStyle::Join::bevel:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
      break;
  }
  cairo_set_miter_limit(cr, style.miterLimit);
  // Cairo refuses, and then stops drawing altogether, a pattern with a negative length or with
  // nothing but zeros; such a pattern strokes a solid line here.
  const bool usable =
      !style.dash.empty() &&
      std::none_of(style.dash.begin(), style.dash.end(),
                   [](double d) { return !(d >= 0) || !std::isfinite(d); }) &&
      std::any_of(style.dash.begin(), style.dash.end(), [](double d) { return d > 0; });
  // {4, 2} and {0, 4} are used as dashes, while {0, 0}, {-1, 3} and an empty pattern give a solid
  // line.
  if (usable) {
    cairo_set_dash(cr, style.dash.data(), static_cast<int>(style.dash.size()), 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// A context over the surface, which it then owns; none when either cannot be had.
cairo_t* contextOver(cairo_surface_t* surface) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* context = cairo_create(surface);
  // The context holds its own reference to the surface, so dropping this one leaves the context as
  // the owner and destroying it frees both.
  cairo_surface_destroy(surface);
  // On failure `cairo_create` returns a context in an error state rather than null, so the status
  // has to be asked for.
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(context);
    return nullptr;
  }
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  return context;
}

}  // namespace

// The picture starts fully transparent, as cairo clears a new image surface. Returns null for a
// size that is not positive or when cairo cannot make the surface.
std::unique_ptr<DrawContext> DrawContext::make(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_t* context = contextOver(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (context == nullptr) return nullptr;
  return std::unique_ptr<DrawContext>(new DrawContext(context, width, height));
}

std::unique_ptr<DrawContext> DrawContext::over(PixelBuffer::Ref buffer) {
  if (!buffer || buffer->format() != PixelFormat::bgra) return nullptr;
  const PixelPlane& rows = buffer->plane(0);
  const auto width = static_cast<int>(buffer->width());
  const auto height = static_cast<int>(buffer->height());
  // Rows may be longer than cairo needs but not shorter: 100 pixels of 4 bytes need at least 400
  // bytes.
  if (static_cast<int>(rows.bytesPerRow) <
      cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    return nullptr;
  }
  cairo_t* context = contextOver(cairo_image_surface_create_for_data(
      rows.data, CAIRO_FORMAT_ARGB32, width, height, static_cast<int>(rows.bytesPerRow)));
  if (context == nullptr) return nullptr;
  std::unique_ptr<DrawContext> drawing(new DrawContext(context, width, height));
  // Cairo does not own the memory it was given, so the context keeps the buffer for as long as it
  // draws. A set target also rules out `finishImage`.
  drawing->target_ = std::move(buffer);
  return drawing;
}

DrawContext::DrawContext(cairo_t* context, int width, int height)
    : context_(context), width_(width), height_(height) {}

// Layers that were begun but not ended are freed without being painted. The contexts go here,
// before the members are destroyed, so `target_` still holds its buffer when cairo lets go of the
// memory.
DrawContext::~DrawContext() {
  for (ShadowLayer& layer : layers_) cairo_destroy(layer.context);
  if (context_ != nullptr) cairo_destroy(context_);
}

cairo_t* DrawContext::current() const {
  TESSARY_PRECONDITION(context_ != nullptr, "a finished drawing context is not drawn into");
  return layers_.empty() ? context_ : layers_.back().context;
}

// Saves, restores and matrix changes act on the innermost layer alone and vanish with it. A
// restore without a save in the same layer puts that context into a lasting error.
void DrawContext::saveState() { cairo_save(current()); }
void DrawContext::restoreState() { cairo_restore(current()); }
void DrawContext::translate(double x, double y) { cairo_translate(current(), x, y); }
void DrawContext::scale(double sx, double sy) { cairo_scale(current(), sx, sy); }

void DrawContext::fill(const Path& path, const Color& color) {
  cairo_t* cr = current();
  replay(cr, path);
  setColor(cr, color);
  cairo_fill(cr);
}

void DrawContext::fill(const Path& path, const Gradient& gradient) {
  if (path.isEmpty()) return;
  cairo_t* cr = current();
  replay(cr, path);
  cairo_pattern_t* source = pattern(gradient);
  cairo_set_source(cr, source);
  cairo_fill(cr);
  // The context has its own reference to its source, so this gives up only the one that came from
  // `pattern`.
  cairo_pattern_destroy(source);
}

// Width and dash lengths are in user units and grow with the matrix: a width of 2 under a scale of
// 3 covers 6 pixels.
void DrawContext::stroke(const Path& path, const StrokeStyle& style, const Color& color) {
  cairo_t* cr = current();
  cairo_save(cr);
  replay(cr, path);
  applyStroke(cr, style);
  setColor(cr, color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawContext::stroke(const Path& path, const StrokeStyle& style, const Gradient& gradient) {
  if (path.isEmpty()) return;
  cairo_t* cr = current();
  cairo_save(cr);
  replay(cr, path);
  applyStroke(cr, style);
  cairo_pattern_t* source = pattern(gradient);
  cairo_set_source(cr, source);
  cairo_stroke(cr);
  cairo_pattern_destroy(source);
  cairo_restore(cr);
}

// Measures the stroke without drawing it. The result is in user units under the present matrix,
// and neither the clip nor the edge of the picture cuts it.
Rect DrawContext::strokeBounds(const Path& path, const StrokeStyle& style) {
  cairo_t* cr = current();
  cairo_save(cr);
  replay(cr, path);
  applyStroke(cr, style);
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
  // Measuring leaves the path in place and the restore does not remove it, so it is cleared by
  // hand.
  cairo_new_path(cr);
  cairo_restore(cr);
  return {x1, y1, x2 - x1, y2 - y1};
}

void DrawContext::drawImage(const Image& image, const Rect& into, Blend blend, bool highQuality) {
  // Written so that a size that is not a number is turned away too.
  if (!(into.width > 0) || !(into.height > 0)) return;
  cairo_t* cr = current();
  cairo_save(cr);
  // Copying replaces what is there, alpha included, so transparent parts of the image make the
  // picture transparent instead of letting it show through.
  if (blend == Blend::copy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_translate(cr, into.x, into.y);
  // From here on one unit is one pixel of the image: 200 by 100 pixels drawn into 50 by 50 give
  // scales of 0.25 and 0.5. The rectangle below, in image pixels, therefore covers exactly `into`.
  cairo_scale(cr, into.width / image.width(), into.height / image.height());
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr);
  // Filtering at the border reads beyond the image; repeating the edge pixels there keeps the
  // border from fading into transparency. Extend and filter belong to the pattern made by the call
  // above, so they have to follow it.
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(source, highQuality ? CAIRO_FILTER_BEST : CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, image.width(), image.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawContext::drawText(const TextLine& line, Point origin, const Color& color) {
  if (line.layout() == nullptr) return;
  cairo_t* cr = current();
  // The lock belongs to the font face, so drawing two lines of one face from different threads
  // happens in turn. It is held until the method returns.
  const std::lock_guard hold(line.font().face->lock());
  cairo_save(cr);
  setColor(cr, color);
  // Pango draws the line with the left end of its baseline at this point, not its top left corner.
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(line.layout(), 0));
  cairo_restore(cr);
}

void DrawContext::beginShadowLayer(const Rect& bounds, double blurPixels, const Color& color,
                                   Point offsetPixels) {
  cairo_t* parent = current();
  // Half the blur is the standard deviation, as in `endShadowLayer`; the margin has to match the
  // blur used there.
  const double deviation = std::max(blurPixels, 0.0) / 2;
  // A shadow moved into the picture may come from ink just outside it.
  const Point offset = {std::isfinite(offsetPixels.x) ? offsetPixels.x : 0,
                        std::isfinite(offsetPixels.y) ? offsetPixels.y : 0};
  // Three deviations hold nearly all of a Gaussian blur. With a blur of 10, an offset of (4, -6)
  // and a picture of 200 by 100 the margin is 15 + 6 = 21. The share of the offset is capped at
  // the picture's longer side, so a huge offset does not ask for a huge layer.
  const int margin = static_cast<int>(
      std::ceil(3 * deviation + std::min(std::max(std::abs(offset.x), std::abs(offset.y)),
                                         static_cast<double>(std::max(width_, height_)))));

  // The layer's pixels: the bounds in pixels, grown by the reach of the blur, kept to the part
  // that can cast a shadow into the picture.
  double xs[4] = {bounds.x, bounds.x + bounds.width, bounds.x, bounds.x + bounds.width};
  double ys[4] = {bounds.y, bounds.y, bounds.y + bounds.height, bounds.y + bounds.height};
  // A negative scale swaps the sides, so the edges are taken as the least and greatest of all four
  // corners.
  for (int corner = 0; corner < 4; ++corner) cairo_user_to_device(parent, &xs[corner], &ys[corner]);
  const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
  const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
  // With a margin of 21 in a picture 200 wide, bounds from 10 to 60 give a layer from -11 to 81,
  // 92 pixels wide. Bounds reaching far outside are cut at -21 and 221.
  const double left = std::max(*minX - margin, -static_cast<double>(margin));
  const double top = std::max(*minY - margin, -static_cast<double>(margin));
  const double right = std::min(*maxX + margin, static_cast<double>(width_ + margin));
  const double bottom = std::min(*maxY + margin, static_cast<double>(height_ + margin));
  const int x = static_cast<int>(std::floor(left));
  const int y = static_cast<int>(std::floor(top));
  // Bounds wholly outside the picture can leave right below left; the layer then still has one
  // pixel, as cairo needs a size to draw on.
  const int layerWidth = std::max(1, static_cast<int>(std::ceil(right)) - x);
  const int layerHeight = std::max(1, static_cast<int>(std::ceil(bottom)) - y);

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layerWidth, layerHeight);
  // Shifts the drawing so that pixel (x, y) of the picture falls on the layer's first pixel. With
  // the parent's matrix set below, callers go on using the same coordinates.
  cairo_surface_set_device_offset(surface, -x, -y);
  // If the surface could not be made, this context is in an error state and ignores drawing;
  // `endShadowLayer` finds the error.
  cairo_t* layer = cairo_create(surface);
  cairo_surface_destroy(surface);
  cairo_matrix_t matrix;
  cairo_get_matrix(parent, &matrix);
  cairo_set_matrix(layer, &matrix);
  cairo_set_fill_rule(layer, CAIRO_FILL_RULE_WINDING);
  cairo_rectangle(layer, bounds.x, bounds.y, bounds.width, bounds.height);
  // Ink outside the bounds is cut off and casts no shadow, which is why the layer need not be
  // larger than the bounds and their margin.
  cairo_clip(layer);
  layers_.push_back({layer, x, y, blurPixels, color, offset});
}

void DrawContext::endShadowLayer() {
  TESSARY_PRECONDITION(!layers_.empty(), "a shadow layer ends after it began");
  const ShadowLayer layer = layers_.back();
  // Taken off first, so that `current` below gives the context under this layer.
  layers_.pop_back();
  if (const cairo_status_t status = cairo_status(layer.context); status != CAIRO_STATUS_SUCCESS) {
    // The first failure is kept; later ones do not replace it. The layer is left out and the
    // picture under it can still be drawn into.
    if (!failure_) failure_ = drawingFailure(status);
    cairo_destroy(layer.context);
    return;
  }
  cairo_surface_t* surface = cairo_get_target(layer.context);
  // Cairo may hold back drawing, so it is made to finish before the pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);

  if (width > 0 && height > 0 && pixels != nullptr) {
    // The coverage of the layer (its alpha), blurred, is the shape of the shadow.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(pixels + row * stride);
      for (int column = 0; column < width; ++column) {
        // Each pixel is one 32-bit word with alpha in its top 8 bits, so the shift works whatever
        // the byte order of the machine.
        coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(line[column] >> 24);
      }
    }
    blurCoverage(coverage, width, height, std::max(layer.blurPixels, 0.0) / 2);
    // Cairo pads rows of this format to whole words: a width of 90 takes 92 bytes a row.
    // `coverage` has no padding, so it is copied row by row.
    const int maskStride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    unsigned char* maskPixels = cairo_image_surface_get_data(mask);
    if (maskPixels != nullptr) {
      cairo_surface_flush(mask);
      for (int row = 0; row < height; ++row) {
        std::copy_n(
            coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
            width, maskPixels + row * maskStride);
      }
      // Tells cairo that the pixels were changed behind its back, so that it does not use an older
      // copy.
      cairo_surface_mark_dirty(mask);
    }

    cairo_t* parent = current();
    cairo_save(parent);
    // The layer's position and offset are in pixels, and the matrix was already applied when the
    // ink was drawn; leaving it on would scale the layer twice. The parent's clip still holds.
    cairo_identity_matrix(parent);
    setColor(parent, layer.color);
    // The shadow is painted before the ink and so lies beneath it. A layer at x -11 with an offset
    // of 4 has its mask placed at -7.
    cairo_mask_surface(parent, mask, layer.x + layer.offset.x, layer.y + layer.offset.y);
    // As a source, the surface would be shifted by its device offset as well; without it the first
    // pixel lands at the layer's position given below.
    cairo_surface_set_device_offset(surface, 0, 0);
    cairo_set_source_surface(parent, surface, layer.x, layer.y);
    cairo_paint(parent);
    cairo_restore(parent);
    cairo_surface_destroy(mask);
  }
  // The context holds the last reference to the layer's surface, so `surface` and `pixels` must
  // not be used after this.
  cairo_destroy(layer.context);
}

Expected<Image::Ref> DrawContext::finishImage() {
  TESSARY_PRECONDITION(layers_.empty(), "every shadow layer ends before the picture is finished");
  TESSARY_PRECONDITION(!target_, "a context over a pixel buffer leaves its drawing in the buffer");
  cairo_t* cr = current();
  cairo_status_t status = cairo_status(cr);
  // Destroying the context would free the surface with it, so a reference is taken first.
  cairo_surface_t* surface = cairo_surface_reference(cairo_get_target(cr));
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_destroy(cr);
  // Marks the context as finished: `current` then stops the program, and the destructor does not
  // destroy it again.
  context_ = nullptr;
  if (failure_ || status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    // A failure kept from a shadow layer is reported ahead of the picture's own status, which may
    // be a success.
    return failed(failure_ ? *failure_ : drawingFailure(status));
  }
  // The reference taken above is handed on with the surface, so it is not released here.
  return Image::adopt(surface);
}

}  // namespace Platform
