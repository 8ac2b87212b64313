/*
 * Adds a press action, and on request a selected state, to Qt's standard widget accessibility.
 * Both are asked of the caller's functions at the moment of use; `press` must hold a function,
 * while `selected` may be empty.
 */
#include "QovVovividir/Kit/Controls/AccessiblePress.h"

#include <utility>

namespace QovVovividir {

AccessiblePress::AccessiblePress(QWidget* widget, std::function<void()> press,
                                 std::function<bool()> selected)
    : QAccessibleWidget(widget, QAccessible::Button),
      press_(std::move(press)),
      selected_(std::move(selected)) {}

QAccessible::State AccessiblePress::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Without the function the element is not even marked selectable.
  if (selected_) {
    state.selectable = true;
    state.selected = selected_();
  }
  return state;
}

QStringList AccessiblePress::actionNames() const {
  return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessiblePress::doAction(const QString& name) {
  if (name == pressAction()) {
    press_();
    return;
  }
  QAccessibleWidget::doAction(name);
}

}  // namespace QovVovividir
