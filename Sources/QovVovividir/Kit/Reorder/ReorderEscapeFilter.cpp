#include "QovVovividir/Kit/Reorder/ReorderEscapeFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace QovVovividir {

ReorderEscapeFilter::ReorderEscapeFilter(std::function<bool()> dragging,
                                         std::function<void()> cancel)
    : dragging_(std::move(dragging)), cancel_(std::move(cancel)) {}

ReorderEscapeFilter::~ReorderEscapeFilter() { remove(); }

void ReorderEscapeFilter::install() {
  // Removed first, so that a second pick-up moves it to the front rather than adding it again.
  remove();
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
    installed_ = true;
  }
}

void ReorderEscapeFilter::remove() {
  if (!installed_) return;
  // Safe while Qt is running the application's filters: it skips a removed one.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
  installed_ = false;
}

bool ReorderEscapeFilter::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !dragging_()) return false;
  // Accepting the shortcut check keeps every Escape shortcut from firing; the key press that
  // follows is the one that cancels.
  event->accept();
  if (type == QEvent::KeyPress) cancel_();
  return true;
}

}  // namespace QovVovividir
