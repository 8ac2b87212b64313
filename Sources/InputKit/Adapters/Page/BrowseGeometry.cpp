/*
 * Scales a page so that the wanted part spans the view's width, and turns view points back into
 * page points with the frame and zoom found there.
 */
#include "InputKit/Adapters/Page/BrowseGeometry.h"

namespace InputKit {

std::optional<BrowseGeometry> BrowseGeometry::of(double viewWidth, double viewHeight, bool flipped,
                                                 double pageWidth, double pageHeight,
                                                 const Platform::Rect& part) {
  if (!(viewWidth > 0) || !(part.width > 0) || !(part.height > 0) || !(pageWidth > 0)) {
    return std::nullopt;
  }
  BrowseGeometry geometry;
  geometry.flipped = flipped;
  geometry.zoom = viewWidth / (part.width * pageWidth);
  const double width = pageWidth * geometry.zoom;
  const double height = pageHeight * geometry.zoom;
  // Unflipped, y grows upwards, so the part's top has to meet `viewHeight`: part.y 0.25, height
  // 800 and viewHeight 300 give -300, and -300 + 800 - 200 is 300.
  const double y = flipped ? -(part.y * height) : part.y * height + viewHeight - height;
  geometry.frame = {-(part.x * pageWidth * geometry.zoom), y, width, height};
  return geometry;
}

Platform::Point BrowseGeometry::pagePoint(const Platform::Point& viewPoint) const {
  const double x = (viewPoint.x - frame.x) / zoom;
  const double fromTop = flipped ? viewPoint.y - frame.y : frame.y + frame.height - viewPoint.y;
  return {x, fromTop / zoom};
}

}  // namespace InputKit
