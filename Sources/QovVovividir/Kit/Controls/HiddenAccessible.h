#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"

namespace QovVovividir {

// The accessible face of a picture that its row or card speaks for: marked invisible, so
// assistive technology passes over it.
class HiddenAccessible final : public QAccessibleWidget {
 public:
  explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State hidden = QAccessibleWidget::state();
    hidden.invisible = true;
    return hidden;
  }

  // For `provideAccessible<Widget, &HiddenAccessible::make<Widget>>()`.
  template <class Widget>
  static QAccessibleInterface* make(Widget& widget) {
    return new HiddenAccessible(&widget);
  }
};

}  // namespace QovVovividir
