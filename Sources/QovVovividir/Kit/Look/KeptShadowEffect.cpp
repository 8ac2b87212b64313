#include "QovVovividir/Kit/Look/KeptShadowEffect.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>
#include <QStringList>

#include <cmath>
#include <utility>

namespace QovVovividir {

KeptShadowEffect::KeptShadowEffect(std::function<QString()> look, QObject* parent)
    : QGraphicsDropShadowEffect(parent), look_(std::move(look)) {}

// The widget's drawing with the room its shadow needs, shadowed by the stock drop shadow on a
// scene of its own: the same blur the effect would apply on screen.
QPixmap KeptShadowEffect::shadowed() const {
  QPoint corner;
  const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &corner, PadToEffectiveBoundingRect);
  if (source.isNull()) return source;
  QGraphicsScene scene;
  auto* item = scene.addPixmap(source);
  auto* shadow = new QGraphicsDropShadowEffect;
  shadow->setColor(color());
  shadow->setBlurRadius(blurRadius());
  shadow->setOffset(this->offset());
  item->setGraphicsEffect(shadow);
  const QRectF area(QPointF(0, 0), source.deviceIndependentSize());
  QPixmap picture(source.size());
  picture.setDevicePixelRatio(source.devicePixelRatio());
  picture.fill(Qt::transparent);
  QPainter drawing(&picture);
  scene.render(&drawing, area, area);
  drawing.end();
  return picture;
}

void KeptShadowEffect::draw(QPainter* painter) {
  const QTransform& placed = painter->worldTransform();
  const bool whole = placed.type() <= QTransform::TxTranslate &&
                     placed.dx() == std::round(placed.dx()) &&
                     placed.dy() == std::round(placed.dy());
  if (!whole) {
    QGraphicsDropShadowEffect::draw(painter);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatioF();
  // Joined rather than filled in, so that a look holding "%1" stays as it is.
  const QString key = QStringList{QStringLiteral("tessary.keptShadow"), look_(),
                                  QString::number(color().rgba()), QString::number(blurRadius()),
                                  QString::number(offset().x()), QString::number(offset().y()),
                                  QString::number(ratio)}
                          .join(QChar('|'));
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = shadowed();
    if (picture.isNull()) return;
    QPixmapCache::insert(key, picture);
  }
  // Where the padded drawing starts, as the source's own padding puts it.
  const QPoint corner =
      boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates)).toAlignedRect().topLeft();
  painter->drawPixmap(corner, picture);
}

}  // namespace QovVovividir
