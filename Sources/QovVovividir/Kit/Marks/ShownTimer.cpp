/*
 * Turns a widget's show and hide events, caught by an event filter, into the start and end of a
 * repeating timer on the main queue.
 */
#include "QovVovividir/Kit/Marks/ShownTimer.h"

#include <QEvent>
#include <QWidget>

namespace QovVovividir {

ShownTimer::ShownTimer(QWidget& widget, Platform::MainQueue& main, double interval,
                       std::function<void()> work)
    : QObject(&widget), main_(main), interval_(interval), work_(std::move(work)) {
  widget.installEventFilter(this);
  // A widget already on screen may send no further show event, so the timer starts here.
  if (widget.isVisible()) start();
}

bool ShownTimer::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Show) start();
  if (event->type() == QEvent::Hide) stop();
  return false;
}

void ShownTimer::start() {
  // A second show without a hide between must not run the work again or replace the timer.
  if (running_) return;
  running_ = true;
  work_();
  timer_ = main_.repeating(interval_, work_);
}

void ShownTimer::stop() {
  running_ = false;
  timer_.cancel();
}

}  // namespace QovVovividir
