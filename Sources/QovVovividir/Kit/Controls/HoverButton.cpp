#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

HoverButton::HoverButton(QWidget* parent) : QAbstractButton(parent) {}

// Qt hands Enter and Leave to disabled widgets too, so a dimmed button follows the pointer.
void HoverButton::enterEvent(QEnterEvent* event) {
  setHovering(true);
  QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
  setHovering(false);
  QAbstractButton::leaveEvent(event);
}

// A control shown anew starts without the pointer over it.
void HoverButton::hideEvent(QHideEvent* event) {
  setHovering(false);
  QAbstractButton::hideEvent(event);
}

void HoverButton::setHovering(bool hovering) {
  if (hovering_ == hovering) return;
  hovering_ = hovering;
  update();
}

}  // namespace QovVovividir
