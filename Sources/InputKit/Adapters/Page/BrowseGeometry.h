#pragma once

#include <optional>

#include "Platform/Draw/Geometry.h"

namespace InputKit {

// Where a page is drawn in the view it is browsed in, and how the view's points map to the
// page's. `part` is the rectangle of the page to show, in fractions of the page from its top
// left corner; the page is scaled so that the part fills the view's width.
struct BrowseGeometry {
  Platform::Rect frame;  // the whole page's rectangle in the view's points
  double zoom = 1;       // view points per page point
  bool flipped = false;  // the view's y grows downwards

  // None when the view's width or the part's width or height is not above 0.
  static std::optional<BrowseGeometry> of(double viewWidth, double viewHeight, bool flipped,
                                          double pageWidth, double pageHeight,
                                          const Platform::Rect& part);

  // The page point under a point of the view (page points grow right and down).
  Platform::Point pagePoint(const Platform::Point& viewPoint) const;
};

}  // namespace InputKit
