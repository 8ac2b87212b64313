/*
 * Paints a filled circle across a small fixed-size widget; a change of colour schedules a repaint.
 */
#include "QovVovividir/Kit/Marks/StatusDot.h"

#include <QPainter>

namespace QovVovividir {

StatusDot::StatusDot(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setFixedSize(8, 8);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusDot::setColour(QColor colour) {
  // Setting the same colour again costs no repaint.
  if (colour_ == colour) return;
  colour_ = colour;
  update();
}

void StatusDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // An outline would straddle the widget's edge and be cut off there.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(QRectF(rect()));
}

}  // namespace QovVovividir
