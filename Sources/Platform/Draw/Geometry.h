#pragma once

#include <cmath>

namespace Platform {

// A point of a drawing space (user or device units).
struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned rectangle; its origin is the corner with the smallest coordinates.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rect insetBy(double dx, double dy) const {
    return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine map (x, y) -> (a x + c y + tx, b x + d y + ty), built up as a drawing context is:
// each step applies before the steps already taken.
struct AffineTransform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  AffineTransform translated(double x, double y) const {
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
  }
  AffineTransform rotated(double radians) const {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {a * cosine + c * sine,
            b * cosine + d * sine,
            c * cosine - a * sine,
            d * cosine - b * sine,
            tx,
            ty};
  }
  AffineTransform scaled(double sx, double sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace Platform
