/*
 * Records a path as a flat list of elements in the order of the calls. Each method appends through
 * two helpers that fill the fields its kind uses and leave the rest at their defaults. Nothing is
 * measured or checked here, so radii and angles are kept just as given.
 */
#include "Platform/Draw/Path.h"

#include <numbers>

namespace Platform {

namespace {

Path::Element element(Path::Element::Kind kind, Point point = {}, Point control = {}) {
  Path::Element result;
  result.kind = kind;
  result.point = point;
  result.control = control;
  return result;
}

Path::Element arc(Point centre, double radius, double startAngle, double endAngle) {
  Path::Element result = element(Path::Element::Kind::arc, centre);
  result.radius = radius;
  result.startAngle = startAngle;
  result.endAngle = endAngle;
  return result;
}

}  // namespace

void Path::moveTo(Point point) { elements_.push_back(element(Element::Kind::move, point)); }

void Path::lineTo(Point point) { elements_.push_back(element(Element::Kind::line, point)); }

void Path::quadTo(Point control, Point end) {
  elements_.push_back(element(Element::Kind::quad, end, control));
}

void Path::addArc(Point centre, double radius, double startAngle, double endAngle) {
  elements_.push_back(arc(centre, radius, startAngle, endAngle));
}

void Path::addArc(const AffineTransform& transform, Point centre, double radius, double startAngle,
                  double endAngle) {
  elements_.push_back(arc(centre, radius, startAngle, endAngle));
  // Centre, radius and angles stay unmapped; the transform is kept beside them for whoever walks
  // the elements.
  elements_.back().transform = transform;
}

void Path::addTangentArc(Point corner, Point toward, double radius) {
  // `toward` travels in the control field, since this kind has no control point.
  elements_.push_back(element(Element::Kind::tangentArc, corner, toward));
  elements_.back().radius = radius;
}

void Path::addRect(const Rect& rect) {
  moveTo({rect.x, rect.y});
  lineTo({rect.x + rect.width, rect.y});
  lineTo({rect.x + rect.width, rect.y + rect.height});
  lineTo({rect.x, rect.y + rect.height});
  close();
}

void Path::addCircle(Point centre, double radius) {
  // Starts where angle 0 lies, so that no line joins the arc to an earlier point: centre (10, 10)
  // with radius 5 starts at (15, 10).
  moveTo({centre.x + radius, centre.y});
  addArc(centre, radius, 0, 2 * std::numbers::pi);
  close();
}

void Path::close() { elements_.push_back(element(Element::Kind::close)); }

}  // namespace Platform
