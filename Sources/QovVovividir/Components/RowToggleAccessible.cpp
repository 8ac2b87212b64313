/*
 * Gives RowToggle widgets an accessible face with the button role that reads its value live from
 * the toggle and turns the press action into a click. It keeps no copy of the value, so the toggle
 * only has to announce a change.
 */
#include "QovVovividir/Components/RowToggleAccessible.h"

#include "QovVovividir/Components/RowToggle.h"

namespace QovVovividir {

namespace {

QAccessibleInterface* describe(const QString&, QObject* object) {
  if (auto* toggle = dynamic_cast<RowToggle*>(object)) return new RowToggleAccessible(toggle);
  // Null leaves objects of other types to Qt's remaining factories.
  return nullptr;
}

}  // namespace

RowToggleAccessible::RowToggleAccessible(RowToggle* toggle)
    : QAccessibleWidget(toggle, QAccessible::Button) {}

void RowToggleAccessible::install() {
  // The static's initialiser runs once per process, so each RowToggle can call install without
  // adding the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(&describe);
    return true;
  }();
  static_cast<void>(installed);
}

RowToggle& RowToggleAccessible::toggle() const { return static_cast<RowToggle&>(*widget()); }

QString RowToggleAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return toggle().inputs().accessibleValue;
  return QAccessibleWidget::text(kind);
}

QStringList RowToggleAccessible::actionNames() const {
  return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void RowToggleAccessible::doAction(const QString& action) {
  if (action == pressAction()) {
    toggle().click();  // which does nothing while disabled
    return;
  }
  QAccessibleWidget::doAction(action);
}

}  // namespace QovVovividir
