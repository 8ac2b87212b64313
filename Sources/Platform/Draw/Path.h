#pragma once

#include <optional>
#include <vector>

#include "Platform/Draw/Geometry.h"

namespace Platform {

// A vector path in user units, built once and then filled or stroked by a `DrawContext`.
// Arcs run with growing angle; angles are radians from the positive x axis toward the positive
// y axis.
class Path {
 public:
  struct Element {
    enum class Kind { move, line, quad, arc, tangentArc, close };
    Kind kind = Kind::move;
    Point point;    // move, line: the point; quad: the end; arc: the centre; tangentArc: corner
    Point control;  // quad: the control point; tangentArc: the point the second tangent runs to
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    // An arc drawn in a mapped space (an ellipse, for instance): points, radius and angles are in
    // the space that this transform maps into the path's user space.
    std::optional<AffineTransform> transform;
  };

  void moveTo(Point point);
  void lineTo(Point point);
  void quadTo(Point control, Point end);
  // A circular arc around `centre`; a line joins it to the current point when there is one.
  void addArc(Point centre, double radius, double startAngle, double endAngle);
  // The same arc, mapped by `transform` into the path's user space.
  void addArc(const AffineTransform& transform, Point centre, double radius, double startAngle,
              double endAngle);
  // An arc of `radius` tangent to the line from the current point to `corner` and to the line
  // from `corner` to `toward`, joined to the current point by a line.
  void addTangentArc(Point corner, Point toward, double radius);
  void addRect(const Rect& rect);
  void addCircle(Point centre, double radius);
  void close();

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }

 private:
  std::vector<Element> elements_;
};

}  // namespace Platform
