/*
 * Measures what the crop leaves of the source, picks a scale per axis from the fit, and centres
 * the scaled result on the box.
 */
#include "StreamBase/Placement.h"

namespace StreamBase::Placement {

std::optional<PixelRect> drawnRect(const PixelRect& box, const PixelSize& sourceSize,
                                   const std::optional<Crop>& crop, Fit fit) {
  double width = sourceSize.width;
  double height = sourceSize.height;
  if (crop) {
    // Crop edges are fractions of the source: 1920 wide with left 0.25 and right 0.25 leaves 960.
    width = sourceSize.width * ((1 - crop->left) - crop->right);
    height = sourceSize.height * ((1 - crop->top) - crop->bottom);
  }
  // Written as "not above" so that a size that is not a number gives nothing too.
  if (!(width > 0) || !(height > 0)) return std::nullopt;

  const double sx = box.width / width;
  const double sy = box.height / height;
  double across = 1;
  double down = 1;
  switch (fit) {
    case Fit::fit:
      // The smaller scale keeps the whole picture inside: 1920x1080 in a 960x960 box takes 0.5,
      // giving 960x540, 210 below the box's top.
      across = down = sy < sx ? sy : sx;
      break;
    case Fit::fill:
      across = down = sx <= sy ? sy : sx;
      break;
    case Fit::stretch:
      across = sx;
      down = sy;
      break;
    case Fit::actualSize:
      break;
  }
  const double drawnWidth = width * across;
  const double drawnHeight = height * down;
  return PixelRect{box.x + (box.width - drawnWidth) * 0.5, box.y + (box.height - drawnHeight) * 0.5,
                   drawnWidth, drawnHeight};
}

}  // namespace StreamBase::Placement
