#pragma once

#include <QRectF>

class QPainter;
class QPointF;

namespace QovVovividir {

// The card behind every selectable row and tile: the control colour in a rounded rectangle of
// radius 10, bordered inside its edge by the selection colour 1.5 wide when selected, else by
// the hairline 1 wide. Rows and tiles paint it first and take clicks on its rounded shape.
void paintLayerRowChrome(QPainter& painter, const QRectF& card, bool selected);
void paintLayerRowChromeBorder(QPainter& painter, const QRectF& card, bool selected);
bool layerRowChromeContains(const QRectF& card, const QPointF& point);

inline constexpr double layerRowChromeRadius = 10;

}  // namespace QovVovividir
