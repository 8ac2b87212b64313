/*
 * Paints a layer row's card in two steps, fill and then border, and tests points against the same
 * rounded shape. The border can also be painted by itself, for instance again over content that
 * covered the card's edge. Both painting functions leave the painter's state as they found it.
 */
#include "QovVovividir/Components/LayerRowChrome.h"

#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Components/RoundedBox.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

void paintLayerRowChrome(QPainter& painter, const QRectF& card, bool selected) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, card, layerRowChromeRadius, Theme::control());
  painter.restore();
  paintLayerRowChromeBorder(painter, card, selected);
}

void paintLayerRowChromeBorder(QPainter& painter, const QRectF& card, bool selected) {
  // Stroked on the shape inset by half the width, so the whole line lies inside the edge.
  const double width = selected ? 1.5 : 1;
  // Selected: a 1.5 line is inset by 0.75 and its corner radius shrinks by 0.75 too, which keeps
  // the curve concentric with the card's.
  const double inset = width / 2;
  QPainterPath edge;
  edge.addRoundedRect(card.adjusted(inset, inset, -inset, -inset), layerRowChromeRadius - inset,
                      layerRowChromeRadius - inset);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(edge, QPen(selected ? Theme::selection() : Theme::hairline(), width));
  painter.restore();
}

bool layerRowChromeContains(const QRectF& card, const QPointF& point) {
  return roundedBoxContains(card, layerRowChromeRadius, point);
}

}  // namespace QovVovividir
