/*
 * Works out, in canvas pixels, where a box lands when it or one of its handles is dragged. A move
 * is snapped, then pushed onto the canvas, then rounded. A resize turns the movement into a wanted
 * size, which the free or the aspect path limits before both end in the same clamping and rounding
 * step. Guides are looked up from the finished box, and no operation changes a member.
 */
#include "SceneCore/Scene/Editing/BoxMaths.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Model/CanvasMeasures.h"

namespace SceneCore {

namespace {

// Pushes a start position onto a canvas length: not before 0, and not so late that the
// length runs past the end (a size larger than the canvas starts before 0).
double keptOn(double start, double size, double length) {
  // The end limit is applied last and wins: on a length of 1000, start 950 with size 100 gives
  // 900, and start 50 with size 1200 gives -200.
  return std::min(std::max(start, 0.0), length - size);
}

// Twice the distance from the centre to the nearer canvas edge: the largest size that keeps
// the centre where it is.
double aroundCentre(double centre, double length) { return 2 * std::min(length - centre, centre); }

}  // namespace

// The snapping lines are built from width_ and height_, so those two must stay declared before
// across_ and down_ in the class.
BoxMaths::BoxMaths(const StreamBase::CanvasSize& canvas, const Projection& projection)
    : width_(static_cast<double>(canvas.width)),
      height_(static_cast<double>(canvas.height)),
      tolerance_(projection.snapThreshold()),
      smallest_(projection.smallestBox()),
      across_(SnapLine::lines(width_, canvasMargin(canvas))),
      down_(SnapLine::lines(height_, canvasMargin(canvas))) {}

BoxMaths::Result BoxMaths::moved(const StreamBase::PixelRect& box, const Delta& delta,
                                 bool snapping) const {
  double x = box.x + delta.dx;
  double y = box.y + delta.dy;
  bool snappedAcross = false;
  bool snappedDown = false;
  if (snapping) {
    if (const auto shift =
            SnapLine::shift({x, x + box.width / 2, x + box.width}, across_, tolerance_)) {
      x += *shift;
      snappedAcross = true;
    }
    if (const auto shift =
            SnapLine::shift({y, y + box.height / 2, y + box.height}, down_, tolerance_)) {
      y += *shift;
      snappedDown = true;
    }
  }
  // Clamping comes after snapping and may pull the box off its line, which is why the guides below
  // use left and top instead of x and y.
  const double left = std::round(keptOn(x, box.width, width_));
  const double top = std::round(keptOn(y, box.height, height_));
  Result result{{left, top, box.width, box.height}, {}};
  if (snappedAcross) {
    result.guides =
        SnapLine::guides({left, left + box.width / 2, left + box.width}, across_, Guide::Axis::x);
  }
  if (snappedDown) {
    const auto guides =
        SnapLine::guides({top, top + box.height / 2, top + box.height}, down_, Guide::Axis::y);
    result.guides.insert(result.guides.end(), guides.begin(), guides.end());
  }
  return result;
}

BoxMaths::Result BoxMaths::resized(const StreamBase::PixelRect& box, Handle handle,
                                   const Delta& delta, Modifiers modifiers) const {
  // With option the opposite edge mirrors the movement, so 10 pixels at one edge change the size
  // by 20.
  const double factor = modifiers.contains(Modifiers::option) ? 2 : 1;
  // The sign makes an outward drag grow the box: at a left handle, a dx of -30 adds 30 to the
  // width.
  const double width = box.width + factor * delta.dx * widthSign(handle);
  const double height = box.height + factor * delta.dy * heightSign(handle);
  if (modifiers.contains(Modifiers::shift)) {
    return aspectResize(box, handle, width, height, modifiers);
  }
  return freeResize(box, handle, width, height, modifiers);
}

BoxMaths::Result BoxMaths::freeResize(const StreamBase::PixelRect& box, Handle handle, double width,
                                      double height, Modifiers modifiers) const {
  const int sx = widthSign(handle);
  const int sy = heightSign(handle);
  const bool aboutCentre = modifiers.contains(Modifiers::option);
  const double centreX = box.x + box.width / 2;
  const double centreY = box.y + box.height / 2;

  bool snappedAcross = false;
  bool snappedDown = false;
  if (!aboutCentre && !modifiers.contains(Modifiers::command)) {
    // Only the edge the handle moves snaps, and never so far that the box gets too small.
    if (sx != 0) {
      // The opposite edge is the anchor: with x 100 and width 200, a left handle asking for width
      // 230 puts the moving edge at 70.
      const double edge = sx > 0 ? box.x + width : box.x + box.width - width;
      const auto shift = SnapLine::shift({edge}, across_, tolerance_);
      // A positive shift widens the box at a right handle but narrows it at a left one, hence the
      // sign. A snap that would go under the smallest width is dropped whole, not shortened.
      if (shift && width + sx * *shift >= smallest_.width) {
        width += sx * *shift;
        snappedAcross = true;
      }
    }
    if (sy != 0) {
      const double edge = sy > 0 ? box.y + height : box.y + box.height - height;
      const auto shift = SnapLine::shift({edge}, down_, tolerance_);
      if (shift && height + sy * *shift >= smallest_.height) {
        height += sy * *shift;
        snappedDown = true;
      }
    }
  }

  if (sx != 0) {
    const double largest = aboutCentre ? aroundCentre(centreX, width_)
                           : sx > 0    ? width_ - box.x
                                       : box.x + box.width;
    // The smallest width is applied last and beats the largest. Dragging past the anchor asks for
    // a negative width, which also ends up here, so the box never flips over.
    width = std::max(smallest_.width, std::min(width, largest));
  }
  if (sy != 0) {
    const double largest = aboutCentre ? aroundCentre(centreY, height_)
                           : sy < 0    ? box.y + box.height
                                       : height_ - box.y;
    height = std::max(smallest_.height, std::min(height, largest));
  }

  double x = box.x;
  double y = box.y;
  // The position follows from the limited size, so this must come after the limits for the anchor
  // edge or centre to stay put.
  if (aboutCentre) {
    x = centreX - width / 2;
    y = centreY - height / 2;
  } else {
    if (sx < 0) x = box.x + box.width - width;
    if (sy < 0) y = box.y + box.height - height;
  }

  Result result{finished(x, y, width, height), {}};
  const StreamBase::PixelRect& done = result.box;
  if (snappedAcross) {
    result.guides =
        SnapLine::guides({sx > 0 ? done.x + done.width : done.x}, across_, Guide::Axis::x);
  }
  if (snappedDown) {
    const auto guides =
        SnapLine::guides({sy > 0 ? done.y + done.height : done.y}, down_, Guide::Axis::y);
    result.guides.insert(result.guides.end(), guides.begin(), guides.end());
  }
  return result;
}

BoxMaths::Result BoxMaths::aspectResize(const StreamBase::PixelRect& box, Handle handle,
                                        double width, double height, Modifiers modifiers) const {
  const int sx = widthSign(handle);
  const int sy = heightSign(handle);
  // Both sides are divisors here and below, so the box needs a width and height above 0.
  const double acrossRatio = width / box.width;
  const double downRatio = height / box.height;
  double ratio = acrossRatio;
  // A corner follows the side that changed more: 200 by 100 asked to become 220 by 130 gives
  // ratios 1.1 and 1.3, so the box becomes 260 by 130. A tie goes to the width.
  if (sx == 0 || (sy != 0 && std::abs(downRatio - 1) > std::abs(acrossRatio - 1))) {
    ratio = downRatio;
  }

  const bool aboutCentre = modifiers.contains(Modifiers::option);
  const bool centredAcross = aboutCentre || sx == 0;
  const bool centredDown = aboutCentre || sy == 0;
  const double centreX = box.x + box.width / 2;
  const double centreY = box.y + box.height / 2;

  // Both sides must reach their minimum, so the larger ratio counts: 200 by 100 with a smallest
  // box of 20 by 20 gives 0.2, not 0.1.
  const double least = std::max(smallest_.width / box.width, smallest_.height / box.height);
  const double mostAcross = centredAcross ? aroundCentre(centreX, width_) / box.width
                            : sx > 0      ? (width_ - box.x) / box.width
                                          : (box.x + box.width) / box.width;
  const double mostDown = centredDown ? aroundCentre(centreY, height_) / box.height
                          : sy < 0    ? (box.y + box.height) / box.height
                                      : (height_ - box.y) / box.height;
  const double most = std::min(mostAcross, mostDown);
  // The smallest box wins when it cannot fit under the largest.
  double r = std::max(ratio, least);
  if (r > most && least <= most) r = most;

  const double newWidth = box.width * r;
  const double newHeight = box.height * r;
  const double x = centredAcross ? centreX - newWidth / 2
                   : sx > 0      ? box.x
                                 : box.x + box.width - newWidth;
  const double y = centredDown ? centreY - newHeight / 2
                   : sy < 0    ? box.y + box.height - newHeight
                               : box.y;
  return {finished(x, y, newWidth, newHeight), {}};
}

StreamBase::PixelRect BoxMaths::finished(double x, double y, double width, double height) const {
  const double left = keptOn(x, width, width_);
  const double top = keptOn(y, height, height_);
  const double roundedLeft = std::round(left);
  const double roundedTop = std::round(top);
  // The size is the distance between the rounded edges: left 10.4 and width 20.3 end at 30.7, so
  // the box runs from 10 to 31 with width 21, where rounding the width alone would give 20.
  return {roundedLeft, roundedTop, std::round(left + width) - roundedLeft,
          std::round(top + height) - roundedTop};
}

}  // namespace SceneCore
