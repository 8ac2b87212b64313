/*
 * Paints a row's card in two passes, fill then border, and tests points against the same rounded
 * shape, so drawing and clicking share one radius. The border pass also stands alone, for a caller
 * that needs the edge over its own content.
 */
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

void paintLayerRowChrome(QPainter& painter, const QRectF& card, bool selected) {
  // Save and restore keep the antialiasing hint from leaking into the caller's later painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, card, layerRowChromeRadius, Theme::control());
  painter.restore();
  paintLayerRowChromeBorder(painter, card, selected);
}

void paintLayerRowChromeBorder(QPainter& painter, const QRectF& card, bool selected) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBorder(painter, card, layerRowChromeRadius,
                     selected ? Theme::selection() : Theme::hairline(), selected ? 1.5 : 1);
  painter.restore();
}

bool layerRowChromeContains(const QRectF& card, const QPointF& point) {
  return roundedBoxContains(card, layerRowChromeRadius, point);
}

}  // namespace QovVovividir
