#pragma once

#include "QovVovividir/Kit/Controls/AccessiblePress.h"

namespace QovVovividir {

class RowToggle;

// What assistive technology sees of a row toggle: a button named by its help, whose value is
// the toggle's accessible value ("shown" or "hidden" for an eye) and whose press action clicks it.
class RowToggleAccessible final : public AccessiblePress {
 public:
  explicit RowToggleAccessible(RowToggle* toggle);

  // Makes Qt describe every row toggle this way; once is enough.
  static void install();

  QString text(QAccessible::Text kind) const override;

 private:
  RowToggle& toggle() const;
};

}  // namespace QovVovividir
