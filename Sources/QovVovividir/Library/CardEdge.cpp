#include "QovVovividir/Library/CardEdge.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Components/RoundedBox.h"

namespace QovVovividir {

namespace {

// The whole edge drawn as shapes: the corners are what is left of the box once the rounded
// box is taken away.
void paintShapes(QPainter& painter, const QRectF& box, double radius, const QColor& outside,
                 const QColor& edge) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath corners;
  corners.addRect(box);
  QPainterPath inside;
  inside.addRoundedRect(box, radius, radius);
  painter.fillPath(corners.subtracted(inside), outside);
  paintRoundedBorder(painter, box, radius, edge, 1);
}

// Rows of straight side copied at a time: a translucent colour filled down a tall side would
// otherwise be blended a row at a time, and Qt hands so many rows to its thread pool.
constexpr int strip = 64;

// The edge of a box just wider than its two corners and `strip` points taller: its corners are
// those of any larger box of the same radius, and its sides' middles a stretch of any side.
QPixmap edgePicture(int reach, double radius, const QColor& outside, const QColor& edge,
                    int ratio) {
  const QString key = QStringLiteral("tessary.cardEdge|%1|%2|%3|%4")
                          .arg(radius)
                          .arg(outside.rgba())
                          .arg(edge.rgba())
                          .arg(ratio);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  const int wide = 2 * reach + 1;
  const int high = wide + strip;
  picture = QPixmap(wide * ratio, high * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter drawing(&picture);
  paintShapes(drawing, QRectF(0, 0, wide, high), radius, outside, edge);
  drawing.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

}  // namespace

void paintCardEdge(QPainter& painter, const QRect& box, double radius, const QColor& outside,
                   const QColor& edge) {
  const int reach = static_cast<int>(std::ceil(radius));
  const double ratio = painter.device()->devicePixelRatioF();
  const bool wholeRatio = ratio == std::round(ratio);
  // Copied corners would be resampled at a fractional ratio or overlap on a tiny box.
  if (!wholeRatio || box.width() < 2 * reach + 1 || box.height() < 2 * reach + 1 ||
      painter.worldTransform().type() > QTransform::TxTranslate) {
    painter.save();
    paintShapes(painter, QRectF(box), radius, outside, edge);
    painter.restore();
    return;
  }
  const int scale = static_cast<int>(ratio);
  const QPixmap picture = edgePicture(reach, radius, outside, edge, scale);
  // Where the picture's right column and bottom corners start, in its own pixels.
  const int farRight = (reach + 1) * scale;
  const int farDown = (reach + 1 + strip) * scale;
  const int tile = reach * scale;
  const int right = box.right() + 1 - reach;
  const int bottom = box.bottom() + 1 - reach;
  const auto copy = [&](int x, int y, int sourceX, int sourceY, int wide, int high) {
    painter.drawPixmap(QRect(x, y, wide, high), picture,
                       QRect(sourceX, sourceY, wide * scale, high * scale));
  };
  copy(box.left(), box.top(), 0, 0, reach, reach);
  copy(right, box.top(), farRight, 0, reach, reach);
  copy(box.left(), bottom, 0, farDown, reach, reach);
  copy(right, bottom, farRight, farDown, reach, reach);
  for (int y = box.top() + reach; y < bottom; y += strip) {
    const int high = std::min(strip, bottom - y);
    copy(box.left(), y, 0, tile, 1, high);
    copy(box.right(), y, (2 * reach) * scale, tile, 1, high);
  }
  // One row each: blended at once.
  const int along = box.width() - 2 * reach;
  painter.fillRect(QRect(box.left() + reach, box.top(), along, 1), edge);
  painter.fillRect(QRect(box.left() + reach, box.bottom(), along, 1), edge);
}

}  // namespace QovVovividir
