/*
 * Gives a child and its overlay one shared rectangle, the largest of the wanted ratio that fits.
 * The setters and each resize lead to `placeChild`, which keeps the two aligned.
 */
#include "QovVovividir/Kit/Pictures/AspectRoom.h"

#include <cmath>

namespace QovVovividir {

AspectRoom::AspectRoom(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AspectRoom::setChild(QWidget* child) {
  child_ = child;
  placeChild();
}

void AspectRoom::setOverlay(QWidget* overlay) {
  overlay_ = overlay;
  placeChild();
}

void AspectRoom::setAspect(double aspect) {
  // Written as a negation so that NaN is refused along with zero and negatives; the old ratio then
  // stays.
  if (!(aspect > 0) || !std::isfinite(aspect) || aspect == aspect_) return;
  aspect_ = aspect;
  placeChild();
}

QRect AspectRoom::fitted(QSize room, double aspect) {
  if (room.isEmpty()) return {};
  double wide = room.width();
  double high = wide / aspect;
  // A 1600 by 600 room at 16:9 starts as 1600 by 900, which is too high, so it becomes 1067 by
  // 600, placed 266 from the left.
  if (high > room.height()) {
    high = room.height();
    wide = high * aspect;
  }
  const int width = static_cast<int>(std::lround(wide));
  const int height = static_cast<int>(std::lround(high));
  return {(room.width() - width) / 2, (room.height() - height) / 2, width, height};
}

void AspectRoom::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChild();
}

void AspectRoom::placeChild() {
  const QRect place = fitted(size(), aspect_);
  if (child_ != nullptr) child_->setGeometry(place);
  if (overlay_ != nullptr) {
    overlay_->setGeometry(place);
    overlay_->raise();
  }
}

}  // namespace QovVovividir
