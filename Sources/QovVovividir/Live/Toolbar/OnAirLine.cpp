/*
 * The followed callback stores whether the session is live and sets the height from it; painting
 * reads just the stored flag, never the rig. The rig is held by reference and must outlive the
 * line.
 */
#include "QovVovividir/Live/Toolbar/OnAirLine.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

OnAirLine::OnAirLine(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QWidget(parent) {
  setObjectName("live.onair");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(1);
  observations_.follow(main, [this, &rig] {
    onAir_ = rig.session().isLive();
    setFixedHeight(onAir_ ? 2 : 1);
    update();
  });
}

void OnAirLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), onAir_ ? Theme::red() : Theme::hairline());
}

}  // namespace QovVovividir
