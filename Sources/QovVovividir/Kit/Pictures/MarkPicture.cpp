/*
 * Draws a mark from either of two sources, a QIcon rendered to a pixmap or an SVG drawn straight
 * through the painter. Both take their place from `fitted`, so they share one rule for aspect and
 * centring.
 */
#include "QovVovividir/Kit/Pictures/MarkPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace QovVovividir {

namespace {

// A natural size of 48 × 24 in a 32 × 32 box gives 32 × 16, placed 8 below the top. An empty
// natural size fills the box.
QRectF fitted(const QSizeF& natural, const QRectF& box) {
  const QSizeF drawn = natural.isEmpty() ? box.size() : natural.scaled(box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), drawn);
  target.moveCenter(box.center());
  return target;
}

void paintIcon(QPainter& painter, const QIcon& icon, const QRectF& box) {
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  // Rounded up to whole device pixels: a 15-point side at ratio 1.5 asks for 23.
  const QSize wanted(static_cast<int>(std::ceil(box.width() * ratio)),
                     static_cast<int>(std::ceil(box.height() * ratio)));
  // The icon's own aspect at the largest size it offers within the box.
  const QRectF target = fitted(QSizeF(icon.actualSize(wanted)), box);
  const QPixmap pixels = icon.pixmap(QSize(static_cast<int>(std::ceil(target.width() * ratio)),
                                           static_cast<int>(std::ceil(target.height() * ratio))));
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, pixels, QRectF(pixels.rect()));
  painter.restore();
}

}  // namespace

MarkPicture::MarkPicture(QIcon icon) : source_(std::move(icon)) {}

MarkPicture::MarkPicture(std::shared_ptr<QSvgRenderer> drawing) : source_(std::move(drawing)) {}

void MarkPicture::paint(QPainter& painter, const QRectF& box) const {
  if (box.isEmpty()) return;
  if (const auto* icon = std::get_if<QIcon>(&source_)) {
    paintIcon(painter, *icon, box);
    return;
  }
  // The renderer is used without a check, so the pointer given to the constructor must not be
  // null.
  const auto& drawing = std::get<std::shared_ptr<QSvgRenderer>>(source_);
  drawing->render(&painter, fitted(QSizeF(drawing->defaultSize()), box));
}

}  // namespace QovVovividir
