#pragma once

#include <QSizeF>

#include "Studio/Setup/SundayGlance.h"

class QPainter;

namespace QovVovividir {

// The printed "Sunday at a glance": the glance laid out black on white on one sheet of paper,
// in points, 36 points in from every edge, the printed line at the bottom. Content too tall for
// the sheet is scaled down above the printed line until it fits: the page never runs onto a
// second sheet.
class GlancePage {
 public:
  explicit GlancePage(Studio::SundayGlance glance);

  // Paints the whole sheet of `paper` points from the painter's origin, one point a unit.
  void paint(QPainter& painter, QSizeF paper) const;

  const Studio::SundayGlance& glance() const { return glance_; }

  static constexpr double padding = 36;

 private:
  Studio::SundayGlance glance_;
};

}  // namespace QovVovividir
