/*
 * Answers Qt's accessibility queries for a row toggle by reading the toggle's current inputs at
 * each call, so no copy of the value can go stale.
 */
#include "QovVovividir/Kit/Rows/RowToggleAccessible.h"

#include "QovVovividir/Kit/Rows/RowToggle.h"

namespace QovVovividir {

namespace {

QAccessibleInterface* describe(RowToggle& toggle) { return new RowToggleAccessible(&toggle); }

}  // namespace

// The press clicks, which does nothing while the toggle is disabled.
RowToggleAccessible::RowToggleAccessible(RowToggle* toggle)
    : AccessiblePress(toggle, [toggle] { toggle->click(); }) {}

void RowToggleAccessible::install() { provideAccessible<RowToggle, describe>(); }

// The cast holds because the constructor accepts nothing but a `RowToggle`.
RowToggle& RowToggleAccessible::toggle() const { return static_cast<RowToggle&>(*widget()); }

QString RowToggleAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return toggle().inputs().accessibleValue;
  return AccessiblePress::text(kind);
}

}  // namespace QovVovividir
