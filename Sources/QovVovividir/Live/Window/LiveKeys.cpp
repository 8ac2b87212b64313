#include "QovVovividir/Live/Window/LiveKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "QovVovividir/Live/Window/LiveKeyMap.h"

namespace QovVovividir {

void LiveKeys::install(Studio::Rig& rig, LiveModel& model) {
  remove();
  rig_ = &rig;
  model_ = &model;
  qApp->installEventFilter(this);
}

void LiveKeys::remove() {
  if (!rig_) return;
  qApp->removeEventFilter(this);
  rig_ = nullptr;
  model_ = nullptr;
}

bool LiveKeys::handle(const QKeyEvent& key, const QObject* receiver, Studio::Rig& rig,
                      LiveModel& model) {
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  const std::optional<LiveKeyMap::Action> action = LiveKeyMap::decide(key, widget, rig, model);
  if (!action) return false;
  if (!key.isAutoRepeat() || LiveKeyMap::repeats(*action)) LiveKeyMap::perform(*action, rig);
  return true;
}

bool LiveKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  // A widget window hands its keys on to its focused widget, where they are judged; judging
  // them at the window as well would see one press twice.
  if (!watched->isWidgetType()) return false;
  auto& key = *static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    if (!LiveKeyMap::decide(key, static_cast<QWidget*>(watched), *rig_, *model_)) return false;
    key.accept();
    return true;
  }
  return handle(key, watched, *rig_, *model_);
}

}  // namespace QovVovividir
