#pragma once

#include <functional>

#include <QAccessible>
#include <QAccessibleWidget>

namespace QovVovividir {

// The accessible face of a painted button: one element with the button role whose press
// action runs `press`. With `selected`, it also carries the selected state while that says so.
class AccessiblePress : public QAccessibleWidget {
 public:
  AccessiblePress(QWidget* widget, std::function<void()> press,
                  std::function<bool()> selected = {});

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;

 private:
  std::function<void()> press_;
  std::function<bool()> selected_;
};

// Gives every widget of type `Widget` the accessible face `make` makes for it, from the first
// call on; later calls change nothing.
template <class Widget, QAccessibleInterface* (*make)(Widget&)>
void provideAccessible() {
  static const bool provided = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      auto* widget = dynamic_cast<Widget*>(object);
      return widget ? make(*widget) : nullptr;
    });
    return true;
  }();
  (void)provided;
}

}  // namespace QovVovividir
