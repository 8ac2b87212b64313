/*
 * Paints a translucent disc behind a child spinner that is inset equally on all sides.
 */
#include "QovVovividir/Library/Picker/BusyMark.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"

namespace QovVovividir {

namespace {

constexpr int space = 4;
// The margin counts twice, once on each side of the spinner.
constexpr int side = ActivitySpinner::side + 2 * space;

}  // namespace

BusyMark::BusyMark(Platform::MainQueue& main, QWidget* parent) : QWidget(parent) {
  setObjectName("library.busy");
  auto* spinner = new ActivitySpinner(main, Theme::text(), this);
  spinner->setGeometry(space, space, ActivitySpinner::side, ActivitySpinner::side);
  setFixedSize(side, side);
}

QSize BusyMark::sizeHint() const { return {side, side}; }

void BusyMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without this the default pen would outline the disc.
  painter.setPen(Qt::NoPen);
  // An alpha of 153 out of 255 is the 60 %.
  painter.setBrush(QColor(0, 0, 0, 153));
  painter.drawEllipse(QRectF(rect()));
}

}  // namespace QovVovividir
