#include "QovVovividir/Library/Cards/CardBox.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"

namespace QovVovividir {

namespace {

// Rows of straight side copied at a time: a translucent colour filled down a tall side would
// be blended a row at a time, and Qt hands that many rows to its thread pool.
constexpr int strip = 64;

using Shapes = std::function<void(QPainter&, const QRectF&)>;

// How a box is drawn as shapes, the way each card once drew itself.
void paintFillShapes(QPainter& painter, const QRectF& box, double radius, const QColor& fill) {
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, box, radius, fill);
}

// The corners are what is left of the box once the rounded box is taken away.
void paintEdgeShapes(QPainter& painter, const QRectF& box, double radius, const QColor& outside,
                     const QColor& edge) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath corners;
  corners.addRect(box);
  QPainterPath inside;
  inside.addRoundedRect(box, radius, radius);
  painter.fillPath(corners.subtracted(inside), outside);
  paintRoundedBorder(painter, box, radius, edge, 1);
}

// A box's corners copied from the shapes drawn once on a box just wider than its two corners
// and `strip` points taller: its corners are those of any larger box of the same radius, and
// the middle of its sides a stretch of any side.
class Corners {
 public:
  // None when copies would not give the shapes' pixels: at a fractional pixel ratio, under a
  // scaling transform or on a box too small for its corners.
  static std::optional<Corners> make(QPainter& painter, const QRect& box, double radius,
                                     const QString& look, const Shapes& shapes) {
    const int reach = static_cast<int>(std::ceil(radius));
    const double ratio = painter.device()->devicePixelRatioF();
    if (ratio != std::round(ratio) || box.width() < 2 * reach + 1 ||
        box.height() < 2 * reach + 1 || painter.worldTransform().type() > QTransform::TxTranslate)
      return std::nullopt;
    const int scale = static_cast<int>(ratio);
    const QString key = QStringList{QStringLiteral("tessary.cardBox"), look,
                                    QString::number(radius), QString::number(scale)}
                            .join(QChar('|'));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
      const int wide = 2 * reach + 1;
      picture = QPixmap(wide * scale, (wide + strip) * scale);
      picture.setDevicePixelRatio(scale);
      picture.fill(Qt::transparent);
      QPainter drawing(&picture);
      shapes(drawing, QRectF(0, 0, wide, wide + strip));
      drawing.end();
      QPixmapCache::insert(key, picture);
    }
    return Corners(painter, box, reach, scale, picture);
  }

  int reach() const { return reach_; }

  void copyCorners() const {
    const int right = box_.right() + 1 - reach_;
    const int bottom = box_.bottom() + 1 - reach_;
    copy(box_.left(), box_.top(), 0, 0, reach_, reach_);
    copy(right, box_.top(), farRight(), 0, reach_, reach_);
    copy(box_.left(), bottom, 0, farDown(), reach_, reach_);
    copy(right, bottom, farRight(), farDown(), reach_, reach_);
  }

  // The left and right sides' outermost point of width, between the corners.
  void copySides() const {
    const int bottom = box_.bottom() + 1 - reach_;
    for (int y = box_.top() + reach_; y < bottom; y += strip) {
      const int high = std::min(strip, bottom - y);
      copy(box_.left(), y, 0, reach_ * scale_, 1, high);
      copy(box_.right(), y, 2 * reach_ * scale_, reach_ * scale_, 1, high);
    }
  }

 private:
  Corners(QPainter& painter, const QRect& box, int reach, int scale, QPixmap picture)
      : painter_(painter), box_(box), reach_(reach), scale_(scale), picture_(std::move(picture)) {}

  // Where the picture's right corners and bottom corners start, in its own pixels.
  int farRight() const { return (reach_ + 1) * scale_; }
  int farDown() const { return (reach_ + 1 + strip) * scale_; }

  void copy(int x, int y, int sourceX, int sourceY, int wide, int high) const {
    painter_.drawPixmap(QRect(x, y, wide, high), picture_,
                        QRect(sourceX, sourceY, wide * scale_, high * scale_));
  }

  QPainter& painter_;
  QRect box_;
  int reach_;
  int scale_;
  QPixmap picture_;
};

}  // namespace

void paintCardFill(QPainter& painter, const QRect& box, double radius, const QColor& fill) {
  const auto corners = Corners::make(
      painter, box, radius, QStringLiteral("fill|%1").arg(fill.rgba()),
      [&](QPainter& drawing, const QRectF& small) { paintFillShapes(drawing, small, radius, fill); });
  if (!corners) {
    painter.save();
    paintFillShapes(painter, QRectF(box), radius, fill);
    painter.restore();
    return;
  }
  corners->copyCorners();
  // Every pixel between the corners is wholly inside the box.
  const int reach = corners->reach();
  const int down = box.height() - 2 * reach;
  painter.fillRect(QRect(box.left() + reach, box.top(), box.width() - 2 * reach, box.height()),
                   fill);
  painter.fillRect(QRect(box.left(), box.top() + reach, reach, down), fill);
  painter.fillRect(QRect(box.right() + 1 - reach, box.top() + reach, reach, down), fill);
}

void paintCardEdge(QPainter& painter, const QRect& box, double radius, const QColor& outside,
                   const QColor& edge) {
  const auto corners = Corners::make(
      painter, box, radius, QStringLiteral("edge|%1|%2").arg(outside.rgba()).arg(edge.rgba()),
      [&](QPainter& drawing, const QRectF& small) {
        paintEdgeShapes(drawing, small, radius, outside, edge);
      });
  if (!corners) {
    painter.save();
    paintEdgeShapes(painter, QRectF(box), radius, outside, edge);
    painter.restore();
    return;
  }
  corners->copyCorners();
  corners->copySides();
  // One row each: blended at once.
  const int reach = corners->reach();
  const int along = box.width() - 2 * reach;
  painter.fillRect(QRect(box.left() + reach, box.top(), along, 1), edge);
  painter.fillRect(QRect(box.left() + reach, box.bottom(), along, 1), edge);
}

}  // namespace QovVovividir
