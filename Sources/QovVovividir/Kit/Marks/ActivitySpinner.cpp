#include "QovVovividir/Kit/Marks/ActivitySpinner.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/Kit/Marks/ShownTimer.h"

namespace QovVovividir {

namespace {

constexpr double penWidth = 2;
// The arc leaves a quarter of the circle open, so its turning shows.
constexpr int arcDegrees = 270;

}  // namespace

ActivitySpinner::ActivitySpinner(Platform::MainQueue& main, QColor colour, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  new ShownTimer(*this, main, stepSeconds, [this] {
    angle_ = (angle_ + stepDegrees) % 360;
    update();
  });
}

void ActivitySpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour_, penWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const double inset = penWidth / 2 + 1;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // Qt counts angles anticlockwise in sixteenths of a degree; the arc turns clockwise.
  painter.drawArc(box, -angle_ * 16, arcDegrees * 16);
}

}  // namespace QovVovividir
