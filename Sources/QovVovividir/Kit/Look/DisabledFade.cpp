/*
 * Gives a widget an opacity effect when it is disabled and removes it when it is enabled, prompted
 * by the widget's own EnabledChange events.
 */
#include "QovVovividir/Kit/Look/DisabledFade.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace QovVovividir {

DisabledFade::DisabledFade(QWidget& widget, double opacity)
    : QObject(&widget), widget_(widget), opacity_(opacity) {
  widget.installEventFilter(this);
  follow();
}

bool DisabledFade::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::EnabledChange) follow();
  return false;
}

void DisabledFade::follow() {
  if (widget_.isEnabled()) {
    // Setting an effect, or null, deletes the one before it, so follow makes a new one each time.
    widget_.setGraphicsEffect(nullptr);
    return;
  }
  auto* fading = new QGraphicsOpacityEffect(&widget_);
  fading->setOpacity(opacity_);
  widget_.setGraphicsEffect(fading);
}

}  // namespace QovVovividir
