/*
 * Shows whatever inputs the owner hands over: `setInputs` is the single path for the first state
 * and every later one, and it derives symbol, colour and help from them.
 */
#include "QovVovividir/Kit/Rows/RowToggle.h"

#include <QAccessible>

#include "QovVovividir/Kit/Controls/ToggleSymbol.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/RowToggleAccessible.h"

namespace QovVovividir {

RowToggle::RowToggle(Inputs inputs, std::function<void()> action, QWidget* parent)
    : SymbolSquare(Theme::panel(), std::move(action), parent) {
  RowToggleAccessible::install();
  setInputs(std::move(inputs));
}

void RowToggle::setInputs(Inputs inputs) {
  // Compared before the move below overwrites the old value; afterwards the two would always match
  // and no change would be announced.
  const bool valueChanged = inputs.accessibleValue != inputs_.accessibleValue;
  inputs_ = std::move(inputs);
  const QColor colour = inputs_.tint.value_or(inputs_.on ? Theme::text() : Theme::secondaryText());
  showSymbol(inputs_.on ? ToggleSymbol::on(inputs_.onSymbol) : inputs_.offSymbol, colour);
  setHelp(inputs_.help);
  if (valueChanged && QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, inputs_.accessibleValue);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace QovVovividir
