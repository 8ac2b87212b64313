/*
 * Paints one box behind a gapless row; subclasses add their segments through row().
 */
#include "QovVovividir/Live/Toolbar/SegmentStrip.h"

#include <QHBoxLayout>
#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

SegmentStrip::SegmentStrip(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(2, 2, 2, 2);
  row_->setSpacing(0);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The segments' radius of 5 plus the margin of 2, so the inner and outer corners share a centre.
  paintRoundedBox(painter, QRectF(rect()), 7, Theme::control());
}

}  // namespace QovVovividir
