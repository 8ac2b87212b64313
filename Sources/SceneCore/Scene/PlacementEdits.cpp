/*
 * Works out where a box goes for a chosen spot on the canvas and, the other way round, which spot
 * a box already stands in. The second question is answered with the first: spotOf has spot place
 * the box at each candidate and compares positions, so a change to the placing rules reaches both.
 */
#include "SceneCore/Scene/PlacementEdits.h"

#include <algorithm>
#include <cmath>

namespace SceneCore {

// Not built yet: each edit is refused, so none is ever taken as done.

void crop(Change&, const std::array<double, 4>&, const StreamBase::LayerID&, const StackID&) {
  refuse(Refusal::notAvailable);
}

void showPart(Change&, const std::optional<StreamBase::Crop>&, const StreamBase::LayerID&,
              const StackID&) {
  refuse(Refusal::notAvailable);
}

void setFit(Change&, StreamBase::Fit, const StreamBase::LayerID&, const StackID&) {
  refuse(Refusal::notAvailable);
}

void setSeeThroughBlack(Change&, bool, const StreamBase::LayerID&, const StackID&) {
  refuse(Refusal::notAvailable);
}

void place(Change&, Spot, const StreamBase::LayerID&, const StackID&) {
  refuse(Refusal::notAvailable);
}

void reset(Change&, const StreamBase::LayerID&, const StackID&) { refuse(Refusal::notAvailable); }

void arrange(Change&, Layout, const StackID&) { refuse(Refusal::notAvailable); }

StreamBase::PixelRect spot(Spot spot, const StreamBase::PixelRect& box,
                           const StreamBase::CanvasSize& canvas) {
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  // One margin, taken from the width, serves both axes, so a corner box stands equally far from
  // both edges: 48 pixels on a 1920 x 1080 canvas.
  const double margin = width / 40;
  // A box larger than the canvas shrinks to it, so that no spot puts it off the canvas.
  const double w = std::min(box.width, width);
  const double h = std::min(box.height, height);
  const double centreColumn = (width - w) / 2;
  // A 480 x 270 box on a 1920 x 1080 canvas gets a right column of 1920 - 48 - 480 = 1392 and a
  // bottom row of 1080 - 48 - 270 = 762.
  const double rightColumn = width - margin - w;
  const double middleRow = (height - h) / 2;
  const double bottomRow = height - margin - h;
  StreamBase::PixelRect placed{box.x, box.y, w, h};
  switch (spot) {
    case Spot::topLeft:
      placed = {margin, margin, w, h};
      break;
    case Spot::top:
      placed = {centreColumn, margin, w, h};
      break;
    case Spot::topRight:
      placed = {rightColumn, margin, w, h};
      break;
    case Spot::left:
      placed = {margin, middleRow, w, h};
      break;
    case Spot::centre:
      placed = {centreColumn, middleRow, w, h};
      break;
    case Spot::right:
      placed = {rightColumn, middleRow, w, h};
      break;
    case Spot::bottomLeft:
      placed = {margin, bottomRow, w, h};
      break;
    case Spot::bottom:
      placed = {centreColumn, bottomRow, w, h};
      break;
    case Spot::bottomRight:
      placed = {rightColumn, bottomRow, w, h};
      break;
    case Spot::centreHorizontally:
      placed = {centreColumn, box.y, w, h};
      break;
    case Spot::centreVertically:
      placed = {box.x, middleRow, w, h};
      break;
    case Spot::fullScreen:
      return {0, 0, width, height};
    // The new box is a third of the canvas on each axis and keeps the old centre where the edges
    // allow. On 1920 x 1080, a 400 x 400 box at 0, 0 has its centre at 200, 200; the result is 640
    // x 360 at 0, 20, since x would be -120.
    case Spot::aThirdWide: {
      const double third = width / 3;
      const double thirdDown = height / 3;
      return {std::min(std::max(box.x + box.width / 2 - width / 6, 0.0), width - third),
              std::min(std::max(box.y + box.height / 2 - height / 6, 0.0), height - thirdDown),
              third, thirdDown};
    }
  }
  // The margin spots put a box wider or taller than the canvas less the margin past the left
  // or top edge; such a box goes against that edge instead.
  placed.x = std::min(std::max(placed.x, 0.0), width - w);
  // The upper limit cannot be negative, as h is at most the canvas height. This also pulls in a
  // box that keeps its own y: at 1000 with a height of 270 on a 1080 canvas, it moves to 810.
  placed.y = std::min(std::max(placed.y, 0.0), height - h);
  return placed;
}

std::optional<Spot> spotOf(const StreamBase::PixelRect& box, const StreamBase::CanvasSize& canvas) {
  const StreamBase::PixelRect whole{0, 0, static_cast<double>(canvas.width),
                                    static_cast<double>(canvas.height)};
  // A box filling the canvas can only be placed at 0, 0, so without this line it would match a
  // candidate although it stands in no particular spot.
  if (box == whole) return std::nullopt;
  for (const Spot candidate : nineSpots) {
    const StreamBase::PixelRect placed = spot(candidate, box, canvas);
    // Half a pixel of slack absorbs rounding. Candidates can coincide, and then the first in
    // nineSpots wins: on a 1920 canvas a box 1824 wide has its left, centre and right columns all
    // at 48.
    if (std::abs(placed.x - box.x) < 0.5 && std::abs(placed.y - box.y) < 0.5) return candidate;
  }
  return std::nullopt;
}

}  // namespace SceneCore
