/*
 * Lays a child widget over its parent and fills only what falls outside a rounded rectangle, so
 * the parent's picture shows through the middle. An event filter on the parent keeps the two the
 * same size.
 */
#include "QovVovividir/Kit/Look/RoundedCorners.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace QovVovividir {

RoundedCorners::RoundedCorners(QWidget& over, double radius, QColor (*ground)())
    : QWidget(&over), radius_(radius), ground_(ground) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(over.rect());
  over.installEventFilter(this);
}

bool RoundedCorners::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    // Siblings added since then would otherwise cover the corners.
    raise();
  }
  // The parent still has to handle its own resize.
  return false;
}

void RoundedCorners::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outside;
  outside.addRect(QRectF(rect()));
  QPainterPath picture;
  picture.addRoundedRect(QRectF(rect()), radius_, radius_);
  painter.fillPath(outside.subtracted(picture), ground_());
}

}  // namespace QovVovividir
