#include "QovVovividir/Layers/Browse/ChooserGeometry.h"

#include <algorithm>
#include <cmath>

namespace QovVovividir {
namespace {

// How near a handle's centre the pointer takes it, each way, in points.
constexpr double handleReach = 18;
// The least part across and down, in points, before the tenth of the view is weighed.
constexpr double leastPoints = 24;
constexpr double leastFraction = 0.1;
constexpr double hoveredGrowth = 1.2;
constexpr double captionGap = 12;
constexpr double captionInset = 8;

double least(double bounds) {
  const double fraction = bounds <= 1 ? leastPoints : std::max(leastPoints / bounds, leastFraction);
  // A view too small for 24 points keeps the whole picture rather than a part beyond it.
  return std::min(fraction, 1.0);
}

bool contains(const Platform::Rect& rect, const Platform::Point& point) {
  return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
         point.y < rect.y + rect.height;
}

// The edges of a part, in fractions.
struct Edges {
  double left;
  double top;
  double right;
  double bottom;

  static Edges of(const Platform::Rect& area) {
    return {area.x, area.y, area.x + area.width, area.y + area.height};
  }
  Platform::Rect area() const { return {left, top, right - left, bottom - top}; }
};

Platform::Rect moved(const Platform::Rect& from, double dx, double dy) {
  const double x = std::min(std::max(from.x + dx, 0.0), 1 - from.width);
  const double y = std::min(std::max(from.y + dy, 0.0), 1 - from.height);
  return {x, y, from.width, from.height};
}

// Only the edges on the handle's sides move; the least size wins over the picture's edge.
Edges resized(const Platform::Rect& from, ChooserHandle handle, double dx, double dy,
              double leastWidth, double leastHeight) {
  Edges edges = Edges::of(from);
  if (handle.x == -1) edges.left = std::min(std::max(edges.left + dx, 0.0), edges.right - leastWidth);
  if (handle.x == 1) edges.right = std::max(std::min(edges.right + dx, 1.0), edges.left + leastWidth);
  if (handle.y == -1) edges.top = std::min(std::max(edges.top + dy, 0.0), edges.bottom - leastHeight);
  if (handle.y == 1) edges.bottom = std::max(std::min(edges.bottom + dy, 1.0), edges.top + leastHeight);
  return edges;
}

// The room a part has along one axis when resized from the side `side` (−1, 0 or 1): up to the
// far edge of the picture, or for the middle twice the way from its centre to the nearer edge.
double room(int side, double start, double length) {
  if (side == -1) return start + length;
  if (side == 1) return 1 - start;
  const double middle = start + length / 2;
  return 2 * std::min(middle, 1 - middle);
}

// Where a part of the new length starts along one axis: the opposite edge stays, or the
// centre for the middle.
double anchored(int side, double start, double length, double newLength) {
  if (side == -1) return start + length - newLength;
  if (side == 1) return start;
  return start + (length - newLength) / 2;
}

Platform::Rect keptShape(const Platform::Rect& from, ChooserHandle handle, const Edges& free,
                         double leastWidth, double leastHeight) {
  const double across = (free.right - free.left) / from.width;
  const double down = (free.bottom - free.top) / from.height;
  const double scale = handle.x == 0 ? down : (handle.isCorner() ? std::max(across, down) : across);
  double k = std::min({scale, room(handle.x, from.x, from.width) / from.width,
                       room(handle.y, from.y, from.height) / from.height});
  k = std::max(k, leastWidth / from.width);
  k = std::max(k, leastHeight / from.height);
  const double width = from.width * k;
  const double height = from.height * k;
  return {anchored(handle.x, from.x, from.width, width),
          anchored(handle.y, from.y, from.height, height), width, height};
}

}  // namespace

Platform::Rect ChooserGeometry::rect(const Platform::Rect& area) const {
  return {area.x * width, area.y * height, area.width * width, area.height * height};
}

Platform::Point ChooserGeometry::centre(const Platform::Rect& rect, ChooserHandle handle) {
  return {rect.x + rect.width / 2 + handle.x * rect.width / 2,
          rect.y + rect.height / 2 + handle.y * rect.height / 2};
}

Platform::Rect ChooserGeometry::handleShape(const Platform::Rect& rect, ChooserHandle handle,
                                            bool hovered) {
  double across = 22;
  double down = 22;
  if (handle.isCorner()) {
    across = 14;
    down = 14;
  } else if (handle.y == 0) {
    across = 8;
  } else {
    down = 8;
  }
  if (hovered) {
    across *= hoveredGrowth;
    down *= hoveredGrowth;
  }
  const Platform::Point middle = centre(rect, handle);
  return {middle.x - across / 2, middle.y - down / 2, across, down};
}

double ChooserGeometry::handleRadius(ChooserHandle handle) { return handle.isCorner() ? 3 : 4; }

ChooserZone ChooserGeometry::zone(const Platform::Rect& area, const Platform::Point& point) const {
  const Platform::Rect part = rect(area);
  std::optional<ChooserHandle> nearest;
  double nearestDistance = 0;
  for (const ChooserHandle handle : sides) {
    const Platform::Point middle = centre(part, handle);
    const double dx = point.x - middle.x;
    const double dy = point.y - middle.y;
    if (std::abs(dx) > handleReach || std::abs(dy) > handleReach) continue;
    const double distance = std::hypot(dx, dy);
    if (!nearest || distance < nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  if (nearest) return {ChooserZone::Kind::handle, *nearest};
  return {contains(part, point) ? ChooserZone::Kind::inside : ChooserZone::Kind::outside, {}};
}

std::optional<Platform::Rect> ChooserGeometry::dragged(const ChooserGrab& grab,
                                                       const Platform::Point& pointer,
                                                       bool keepShape) const {
  if (!(width > 0) || !(height > 0)) return std::nullopt;
  const double dx = (pointer.x - grab.start.x) / width;
  const double dy = (pointer.y - grab.start.y) / height;
  if (!grab.handle) return moved(grab.from, dx, dy);
  const double leastAcross = leastWidth();
  const double leastDown = leastHeight();
  const Edges free = resized(grab.from, *grab.handle, dx, dy, leastAcross, leastDown);
  // A part without a size has no proportions to keep.
  if (!keepShape || !(grab.from.width > 0) || !(grab.from.height > 0)) return free.area();
  return keptShape(grab.from, *grab.handle, free, leastAcross, leastDown);
}

double ChooserGeometry::leastWidth() const { return least(width); }

double ChooserGeometry::leastHeight() const { return least(height); }

CaptionPlace ChooserGeometry::caption(const Platform::Rect& rect, double captionWidth,
                                      double captionHeight) {
  const double above = rect.y - captionHeight - captionGap;
  if (above >= 0) return {{std::max(rect.x, 0.0), above}, true};
  const bool fits = rect.width >= captionWidth + 2 * captionInset &&
                    rect.height >= captionHeight + 2 * captionInset;
  return {{rect.x + captionInset, rect.y + captionInset}, fits};
}

}  // namespace QovVovividir
