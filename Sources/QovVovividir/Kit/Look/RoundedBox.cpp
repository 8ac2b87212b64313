/*
 * Fills rounded shapes straight through the caller's painter, or copies them from pixmaps kept in
 * Qt's global `QPixmapCache`. The repeated form first checks that a copy would land pixel for
 * pixel, and otherwise hands over to the direct form, which also draws each pixmap the first time.
 * The hit test builds its path as the fill does, so clicks and paint agree on the corners.
 */
#include "QovVovividir/Kit/Look/RoundedBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace QovVovividir {

namespace {

QPainterPath rounded(const QRectF& box, double radius) {
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  return shape;
}

bool roundedBoxAtWholePixels(const QPainter& painter, const QRectF& box) {
  const QTransform& device = painter.deviceTransform();
  const auto whole = [](double value) { return value == std::round(value); };
  // Transform types are ordered, so this admits no more than a shift. An offset of 10.5 fails, as
  // it rounds to 11.
  return device.type() <= QTransform::TxTranslate && whole(device.dx()) && whole(device.dy()) &&
         whole(box.x()) && whole(box.y()) && whole(box.width()) && whole(box.height());
}

// A repeated box, or one of its layers (the fill or the border), drawn once and copied after.
// Under an opacity the layers are copied one by one, so that the fill shows through the border
// as it does when both are painted.
void copyRoundedBoxLayer(QPainter& painter, const QRectF& box, double radius, const QColor& fill,
                         const QColor& border) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  // A new input that alters the pixels has to join this key, or a box would get a picture drawn
  // for another one. Position and opacity stay out, as they apply only when the picture is copied.
  const QString key = QStringLiteral("tessary.roundedBox|%1x%2|%3|%4|%5|%6|%7")
                          .arg(box.width())
                          .arg(box.height())
                          .arg(radius)
                          .arg(static_cast<quint64>(fill.rgba64()))
                          .arg(static_cast<quint64>(border.rgba64()))
                          .arg(ratio)
                          .arg(painter.testRenderHint(QPainter::Antialiasing));
  QPixmap drawn;
  if (!QPixmapCache::find(key, &drawn)) {
    drawn = QPixmap((box.size() * ratio).toSize());
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter drawing(&drawn);
    // A new painter starts with default hints, so the caller's are carried over to give the same
    // edges.
    drawing.setRenderHints(painter.renderHints());
    paintRoundedBox(drawing, QRectF(QPointF(0, 0), box.size()), radius, fill, border);
    drawing.end();
    QPixmapCache::insert(key, drawn);
  }
  painter.drawPixmap(box.topLeft(), drawn);
}

}  // namespace

void paintRepeatedRoundedBox(QPainter& painter, const QRectF& box, double radius,
                             const QColor& fill, const QColor& border) {
  // A pixmap covers its whole rectangle: under a mode such as Source its transparent corners would
  // wipe out what lies behind them, while a path touches only the shape.
  if (!roundedBoxAtWholePixels(painter, box) || box.isEmpty() || painter.device() == nullptr ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    paintRoundedBox(painter, box, radius, fill, border);
    return;
  }
  if (painter.opacity() == 1) {
    copyRoundedBoxLayer(painter, box, radius, fill, border);
    return;
  }
  // A layer of alpha 0 is skipped, which saves caching and copying an empty picture.
  if (fill.alpha() != 0) copyRoundedBoxLayer(painter, box, radius, fill, Qt::transparent);
  if (border.alpha() != 0) copyRoundedBoxLayer(painter, box, radius, Qt::transparent, border);
}

void paintRoundedBox(QPainter& painter, const QRectF& box, double radius, const QColor& fill,
                     const QColor& border) {
  painter.fillPath(rounded(box, radius), fill);
  if (border.alpha() == 0) return;
  paintRoundedBorder(painter, box, radius, border, 1);
}

void paintRoundedBorder(QPainter& painter, const QRectF& box, double radius, const QColor& colour,
                        double width) {
  QPainterPath ring = rounded(box, radius);
  // With radius 6 and width 1 the inner corners get radius 5, so the band keeps its width round
  // the bend. A width above the radius gives square inner corners.
  ring.addPath(rounded(box.adjusted(width, width, -width, -width), std::max(radius - width, 0.0)));
  // Points inside both outlines count as outside the shape, which leaves the ring.
  ring.setFillRule(Qt::OddEvenFill);
  painter.fillPath(ring, colour);
}

bool roundedBoxContains(const QRectF& box, double radius, const QPointF& point) {
  return rounded(box, radius).contains(point);
}

}  // namespace QovVovividir
