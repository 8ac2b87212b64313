/*
 * Lays the dot and the clock label out in a red capsule of fixed height. setSeconds replaces the
 * label's whole string and text() hands that same string back, so a caller that needs the wording
 * for accessibility gets what is on screen.
 */
#include "QovVovividir/Live/Toolbar/LivePill.h"

#include <QHBoxLayout>
#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ClockLabel.h"
#include "QovVovividir/Live/Toolbar/PulsingDot.h"
#include "QovVovividir/Live/Window/LiveModel.h"

namespace QovVovividir {

LivePill::LivePill(QWidget* parent)
    : QWidget(parent), dot_(new PulsingDot), clock_(new ClockLabel(QStringLiteral("LIVE 00:00:00"))) {
  setFixedHeight(28);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  row->addWidget(dot_, 0, Qt::AlignVCenter);
  clock_->setFont(Theme::controlTitle());
  // The label's own palette is copied and one role changed, so its other colours stay as they
  // were.
  QPalette colours = clock_->palette();
  colours.setColor(QPalette::WindowText, Theme::onRed());
  clock_->setPalette(colours);
  row->addWidget(clock_, 0, Qt::AlignVCenter);
}

void LivePill::setSeconds(double seconds) {
  clock_->setText(QStringLiteral("LIVE ") + QString::fromStdString(LiveModel::clock(seconds)));
}

QString LivePill::text() const { return clock_->text(); }

void LivePill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the height as radius makes the ends full half circles: 14 for a height of 28.
  paintRoundedBox(painter, QRectF(rect()), height() / 2.0, Theme::red());
}

}  // namespace QovVovividir
